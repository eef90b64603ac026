// The tag pages' shared poll loop: which page runs, and which completion its chain waits for.
// The engine completes jobs in the order they were posted, so the job a stopped loop still has
// pending comes back before anything that a later start posts, and every start's first section
// has a completion of its own. So a completion that the running loop does not wait for belongs
// to a stopped loop: it posts nothing, and two chains never run at once.
#include "main.h"

void TMainForm::BeginPageLoop(TButton* Button, const AnsiString& StopCaption, const AnsiString& StartCaption)
{
    Running = 1;
    LoopButton = Button;
    LoopStartCaption = StartCaption;
    LoopAwaits = coNone;
    Button->Caption = StopCaption;
}

void TMainForm::EndPageLoop()
{
    Running = 0;
    if (LoopButton != nullptr)
        LoopButton->Caption = LoopStartCaption;
    LoopButton = nullptr;
    LoopAwaits = coNone;
}

void TMainForm::PostLoopSection(const AnsiString& Name, TCallbackOption Option)
{
    LoopAwaits = Option;
    PostSection(Name, Option);
}

bool TMainForm::LoopAwaitsCompletion(TCallbackOption Option) const
{
    return Running == 1 && LoopAwaits == Option;
}

void TMainForm::LogConfigurationFailed(const TCmdParams& job)
{
    Log("Configuration failed.");
    Log(job.ErrorText);
}

void TMainForm::EndLoopAfterFailedConfiguration(const TCmdParams& job, TCallbackOption Option)
{
    LogConfigurationFailed(job);
    if (!LoopAwaitsCompletion(Option))
        return;
    EndPageLoop();
    ShowProcessIdle();
}
