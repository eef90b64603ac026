// The window's decoding of a read-buffer reply: the fields go into the job, the lines to the log.
#include "ReadBufferDecoder.h"
#include "main.h"

void TMainForm::DecodeBufferReply(TCmdParams& job, bool verbose)
{
    DecodeReadBufferReply(job, verbose, [this](const AnsiString& line) { Log(line); });
}
