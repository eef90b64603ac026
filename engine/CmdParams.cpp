/*
 * Gives the job template its defaults and builds each new job from it. The posting rule copies the
 * template's request fields into a fresh heap record and leaves every result field at its zero or
 * empty start.
 */
#include "CmdParams.h"

#include <algorithm>
#include <iterator>

void InitCmdParams(TCmdParams* params)
{
    // Frame, Kind, Callback and every other field not named here keep whatever they already held.
    params->GridMode = gmNone;
    params->Repeat = 0;
    params->LinkMode = lmApplication;
    params->ClockSelect = csDefault;
    params->Command = ccNone;
    params->FrameLength = 0;
    params->ReplyLength = 0;
    params->ReplyType = 0;
    params->CommandText = "";
    // Sixteen zero digits, and UID below gets the same text.
    params->BlockData = "0000000000000000";
    params->UID = "0000000000000000";
    params->NumberOfSlots = 3;
    params->ISOASlots = 1;
}

TCmdParams* NewJobFromTemplate(std::int8_t kind, const TCmdParams& templ)
{
    auto* job = new TCmdParams;  // result fields start zero or empty
    // Kind comes from the caller, never from the template.
    job->Kind = kind;
    job->Callback = templ.Callback;
    job->Repeat = templ.Repeat;
    job->Command = templ.Command;
    job->PortName = templ.PortName;
    job->GridMode = templ.GridMode;
    job->ClockSelect = templ.ClockSelect;
    job->ScriptFile = templ.ScriptFile;
    job->ScriptLines = templ.ScriptLines;
    job->StartLine = templ.StartLine;
    job->UID = templ.UID;
    job->BlockNumber = templ.BlockNumber;
    job->BlockData = templ.BlockData;
    job->NumberOfSlots = templ.NumberOfSlots;
    job->ISOASlots = templ.ISOASlots;
    job->LinkMode = templ.LinkMode;
    job->BootPortSettings = templ.BootPortSettings;
    job->AppPortSettings = templ.AppPortSettings;
    job->PageWords = templ.PageWords;
    job->FirmwareSize = templ.FirmwareSize;
    job->FirmwareImage = templ.FirmwareImage;
    // The whole FrameSize-byte buffer is copied, not only its first FrameLength bytes.
    std::copy(std::begin(templ.Frame), std::end(templ.Frame), job->Frame);
    job->FrameLength = templ.FrameLength;
    job->ReplyType = templ.ReplyType;
    job->CommandText = templ.CommandText;
    return job;
}
