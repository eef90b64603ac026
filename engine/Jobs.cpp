// What the engine does with each job kind, and the repeating job.
#include "TCom.h"

#include <algorithm>
#include <iterator>

// Runs the job once, and a second time when Repeat is 1, since Repeat is cleared before the rerun.
// The engine owns every job handed here and deletes it at the end.
void TCom::RunJob(TCmdParams* job)
{
    for (;;) {
        NotifyProcessing();
        DoJobKind(job);
        if (job->Repeat != 1) break;
        job->Repeat = 0;  // one more run per setting, before any other job or a stop
    }
    // Each NotifyDone above blocks until the window has run its callback, so the window may use
    // the job pointer only inside that callback. After this line it is gone.
    delete job;
}

void TCom::DoJobKind(TCmdParams* job)
{
    switch (job->Kind) {
    case jkConnect:
        Connect(job);
        NotifyDone(job);
        break;
    case jkCommand:
        if (Transact(job) == exOk) NotifyOk(); else NotifyError();
        NotifyDone(job);
        break;
    case jkFlushInput:
        FlushInput(job);
        NotifyOk();
        break;
    case jkToggleDebug:
    case jkCaptureData:
        // The two kinds differ only in the command code chosen here. Neither sends NotifyDone, so
        // the window gets only an OK or error status.
        job->Command = job->Kind == jkToggleDebug ? ccToggleDebug : ccReaderGetCaptureData;
        BuildFrame(job);
        if (SendCommand(job) == exOk) NotifyOk(); else NotifyError();
        break;
    case jkRunScript:
        if (RunScript(job)) {
            NotifyOk();
        } else {
            Log(job->ErrorText);
            NotifyError();
        }
        NotifyDone(job);
        break;
    case jkSetAutoJob:
        SetUpAutoJob(job);
        // Flips AutoRun between 0 and 1, but only while connected. When not connected, the auto
        // job is still copied and AutoRun keeps its value.
        if (Connected == 1) AutoRun = 1 - AutoRun;
        // The window's done callback for this kind sees ccReadBuffer as the job's command.
        job->Command = ccReadBuffer;
        NotifyDone(job);
        break;
    case jkUploadFirmware:
        // UploadDone is 0 for the whole upload and 1 once UploadResult holds the outcome.
        job->UploadDone = 0;
        job->UploadResult = UploadFirmware(job);
        // Only a result of 1 counts as success; any other value is an error.
        if (job->UploadResult == 1) {
            NotifyOk();
        } else {
            NotifyError();
            Log("Restart the reader and reestablish the connection is recommended.");
        }
        job->UploadDone = 1;
        NotifyDone(job);
        break;
    default:  // no work: the processing status was all
        break;
    }
}

// The posted job is deleted after RunJob, so its fields are copied into the engine's own AutoJob.
// Frame is an array and is copied element by element.
void TCom::SetUpAutoJob(TCmdParams* job)
{
    AutoJob.Kind = job->Kind;
    AutoJob.Callback = job->Callback;
    AutoJob.Repeat = job->Repeat;
    AutoJob.GridMode = job->GridMode;
    AutoJob.PortName = job->PortName;
    AutoJob.Command = job->Command;
    std::copy(std::begin(job->Frame), std::end(job->Frame), AutoJob.Frame);
    AutoJob.CommandText = job->CommandText;
    AutoJob.ScriptFile = job->ScriptFile;
    AutoJob.StartLine = job->StartLine;
    AutoJob.ScriptLines = job->ScriptLines;
}

void TCom::RunAutoJob()
{
    // RunScript moves StartLine past the lines it runs. Restoring it makes every run of the auto
    // job start at the same section.
    const std::int32_t startLine = AutoJob.StartLine;
    AutoJob.DataValid = 0;
    if (RunScript(&AutoJob)) NotifyOk(); else NotifyError();
    AutoJob.StartLine = startLine;
    NotifyDone(&AutoJob);
}
