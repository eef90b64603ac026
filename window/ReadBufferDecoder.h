// Taking a read-buffer reply apart into the job's decoded fields, with the log lines of each field.
#pragma once

#include <functional>

#include "CmdParams.h"

using TDecodeLog = std::function<void(const AnsiString& line)>;

// Decodes the read-buffer reply held in Job.Reply into Job's decoded fields and sets Job.Command
// to jrError when the data part does not fit its own length fields. With Verbose every field is
// logged; without it only the three complaints about the data part are.
void DecodeReadBufferReply(TCmdParams& Job, bool Verbose, const TDecodeLog& Log);
