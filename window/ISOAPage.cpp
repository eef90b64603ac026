// The ISO 18000-6A page: an anticollision poll loop of "isoa.cfg" sections ("CONFIGURE",
// "RESET_TO_READY", "INIT_ROUND_ALL(8Slots)", then "READ" until the buffer is empty) that lists
// the UIDs of the tags in the field, each once, the newest first.
#include "UidGridRows.h"
#include "main.h"

namespace {

// The round's parameters, which the script's insertion lines ISOA_SLOTS and NUMBER_OF_SLOTS
// put into its commands: 1 round of 2^3 = 8 slots.
constexpr int RoundCount = 1;
constexpr int SlotCountPower = 3;

// The UID of a reply: ten characters of its data text from the fifth on; shorter or empty when
// the text is.
AnsiString IsoAUid(const AnsiString& dataText)
{
    constexpr std::size_t uidStart = 4;
    constexpr std::size_t uidDigits = 10;
    return dataText.size() > uidStart ? dataText.substr(uidStart, uidDigits) : AnsiString();
}

// A read that finds the reader's buffer empty ends the round: every tag has been read.
void EndRound(TMainForm& form)
{
    form.ShowProcessIdle();
    form.ShowStatusOk();
    form.EndPageLoop();
}

}  // namespace

void TMainForm::ISOAConfigureClick(TObject*)
{
    if (Running == 1) {
        // Stops this page's loop, or another page's: the flag is shared.
        EndPageLoop();
        ISOAInitRoundButton->Caption = "Init Round All Start";
        RunSection("STOP");
        ShowProcessIdle();
        return;
    }
    ClearISOAGrid();
    if (!LoadConfigScript(ISOAConfigFile, ISOAInitRoundButton, gmISOA))
        return;
    // Running from the click on: a stop while "CONFIGURE" runs holds, and no other page
    // starts beside it.
    BeginPageLoop(ISOAInitRoundButton, "Round Stop", "Init Round All Start");
    ShowProcessConfiguring();
    CmdParams.ISOASlots = RoundCount;
    CmdParams.NumberOfSlots = SlotCountPower;
    PostLoopSection("CONFIGURE", coISOAConfigureDone);
}

void TMainForm::OnISOAConfigureDone(TCmdParams& job)
{
    if (job.Command != jrScriptOk) {
        EndLoopAfterFailedConfiguration(job, coISOAConfigureDone);
    } else if (LoopAwaitsCompletion(coISOAConfigureDone)) {
        ShowProcessReading();
        PostLoopSection("RESET_TO_READY", coISOAResetDone);
    }
    ISOAInitRoundButton->Enabled = true;
}

void TMainForm::OnISOAResetDone(TCmdParams& job)
{
    const bool live = LoopAwaitsCompletion(coISOAResetDone);
    if (job.Command != jrScriptOk) {
        LogConfigurationFailed(job);
        if (live) {
            // The loop stays on with nothing pending: the next click takes the stop branch.
            LoopAwaits = coNone;
            ShowProcessIdle();
        }
        return;
    }
    // A stop while the reset ran holds: nothing more is posted.
    if (live) {
        ShowProcessReading();
        PostLoopSection("INIT_ROUND_ALL(8Slots)", coISOAInitRoundDone);
    }
}

void TMainForm::OnISOAInitRoundDone(TCmdParams& job)
{
    if (!LoopAwaitsCompletion(coISOAInitRoundDone))
        return;
    if (job.Command == jrNoPendingData)
        EndRound(*this);
    else
        PostLoopSection("READ", coISOAReadDone);
}

void TMainForm::OnISOAReadDone(TCmdParams& job)
{
    const bool live = LoopAwaitsCompletion(coISOAReadDone);
    if (job.Command == jrScriptOk) {
        DecodeBufferReply(job, true);
        if (job.Command != jrError)
            AddISOAUid(job);
    } else if (job.Command == jrNoPendingData && live) {
        EndRound(*this);
        return;
    }
    // Any other failure (an error status, no answer) is followed by the next read.
    if (live)
        PostLoopSection("READ", coISOAReadDone);
}

void TMainForm::ClearISOAGrid()
{
    uidgrid::ClearRows(*ISOAGrid);
}

void TMainForm::AddISOAUid(TCmdParams& job)
{
    // The data length is not looked at: any item with a valid CRC names a tag.
    if (job.DataValid == 0 || job.CRCStatus == 0)
        return;
    const AnsiString uid = IsoAUid(job.DataText);
    if (const int row = uidgrid::FindRow(*ISOAGrid, uid)) {
        uidgrid::MergeChannel(*ISOAGrid, row, job.DataSource);
        return;
    }
    uidgrid::PushFront(*ISOAGrid, job.DataSource, uid);
}
