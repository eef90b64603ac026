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

void LogConfigurationFailed(TMainForm& form, const TCmdParams& job)
{
    form.Log("Configuration failed.");
    form.Log(job.ErrorText);
    form.ShowProcessIdle();
}

// A read that finds the reader's buffer empty ends the round: every tag has been read.
void EndRound(TMainForm& form)
{
    form.ShowProcessIdle();
    form.ShowStatusOk();
    form.Running = 0;
    form.ISOAInitRoundButton->Caption = "Init Round All Start";
}

}  // namespace

void TMainForm::ISOAConfigureClick(TObject*)
{
    if (Running == 1) {
        // Stops this page's loop, or another page's: the flag is shared.
        Running = 0;
        ISOAInitRoundButton->Caption = "Init Round All Start";
        RunSection("STOP");
        ShowProcessIdle();
        return;
    }
    ClearISOAGrid();
    if (!LoadConfigScript(ISOAConfigFile, ISOAInitRoundButton, gmISOA))
        return;
    ShowProcessConfiguring();
    CmdParams.ISOASlots = RoundCount;
    CmdParams.NumberOfSlots = SlotCountPower;
    PostSection("CONFIGURE", coISOAConfigureDone);
}

void TMainForm::OnISOAConfigureDone(TCmdParams& job)
{
    if (job.Command == jrScriptOk) {
        Running = 1;
        ISOAInitRoundButton->Caption = "Round Stop";
        ShowProcessReading();
        PostSection("RESET_TO_READY", coISOAResetDone);
    } else {
        LogConfigurationFailed(*this, job);
    }
    ISOAInitRoundButton->Enabled = true;
}

void TMainForm::OnISOAResetDone(TCmdParams& job)
{
    if (job.Command != jrScriptOk) {
        // Running and the caption stay: the next click takes the stop branch.
        LogConfigurationFailed(*this, job);
        return;
    }
    // Set without testing it: a stop clicked while the reset ran is undone here.
    Running = 1;
    ISOAInitRoundButton->Caption = "Round Stop";
    ShowProcessReading();
    PostSection("INIT_ROUND_ALL(8Slots)", coISOAInitRoundDone);
}

void TMainForm::OnISOAInitRoundDone(TCmdParams& job)
{
    if (job.Command == jrNoPendingData)
        EndRound(*this);
    if (Running == 1)
        PostSection("READ", coISOAReadDone);
}

void TMainForm::OnISOAReadDone(TCmdParams& job)
{
    if (job.Command == jrScriptOk) {
        DecodeBufferReply(job, true);
        if (job.Command != jrError)
            AddISOAUid(job);
    } else if (job.Command == jrNoPendingData) {
        EndRound(*this);
    }
    // Any other failure (an error status, no answer) is followed by the next read.
    if (Running == 1)
        PostSection("READ", coISOAReadDone);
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
