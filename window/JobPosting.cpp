// Handing the job template to the engine, and the dispatcher that the engine's statuses and
// completions reach.
#include "main.h"

int TMainForm::BuildCommand(TCmdParams* params)
{
    return Com != nullptr ? Com->BuildFrame(params) : -1;  // -1: no engine, no frame
}

// Without an engine (it could not be created, or the window has closed) a posting is dropped:
// the log already says "Internal error: cannot create thread".
void TMainForm::PostCommand(TJobKind kind)
{
    CmdParams.Callback = coNone;
    CmdParams.Repeat = 0;
    BuildCommand(&CmdParams);
    if (Com != nullptr) Com->PostJob(kind, &CmdParams);
}

void TMainForm::PostJobWithCallback(TJobKind kind, TCallbackOption option)
{
    CmdParams.Callback = option;
    CmdParams.Repeat = 0;
    if (Com != nullptr) Com->PostJob(kind, &CmdParams);
}

void TMainForm::OnComCallback(int option, TCmdParams* job)
{
    switch (option) {
    case coNone: break;
    case coProcessing: ShowStatusProcessing(); break;
    case coOk: ShowStatusOk(); break;
    case coError: ShowStatusError(); break;
    case coPortOpened: OnPortOpened(*job); break;
    case coZRPConfigureDone: OnZRPConfigureDone(*job); break;
    case coZRPInventoryDone: OnZRPInventoryDone(*job); break;
    case coZRPReadDone: OnZRPReadDone(*job); break;
    case coZRPReadBlockDone: OnZRPReadBlockDone(*job); break;
    case coZRPReadBlockPoll: OnZRPReadBlockPoll(*job); break;
    case coZRPWritePoll: OnZRPWritePoll(*job); break;
    case coZRPROConfigureDone: OnZRPROConfigureDone(*job); break;
    case coZRPROReadDone: OnZRPROReadDone(*job); break;
    case coISOAConfigureDone: OnISOAConfigureDone(*job); break;
    case coISOAResetDone: OnISOAResetDone(*job); break;
    case coISOAInitRoundDone: OnISOAInitRoundDone(*job); break;
    case coISOAReadDone: OnISOAReadDone(*job); break;
    default: Log("Internal error: unknown callback option " + IntToStr(option)); break;
    }
}

void TMainForm::Button7Click(TObject*)
{
    CmdParams.Command = ccFlushBuffers;
    PostCommand(jkCommand);
}

void TMainForm::Image3Click(TObject*)
{
    PostCommand(jkFlushInput);
}

void TMainForm::DisableBlockButtons()
{
    CmdParams.GridMode = gmNone;
    ZRPReadButton->Enabled = false;
    ZRPWriteButton->Enabled = false;
}

void TMainForm::EnableBlockButtons()
{
    ZRPReadButton->Enabled = true;
    ZRPWriteButton->Enabled = true;
}
