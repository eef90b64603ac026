// The ZRP read-only page: a free-running scan of "zrp.cfg" sections ("CONFIGURE_RO",
// "INVENTORY_RO", then "READ" until the user stops it) that writes every valid reception to the
// top of the page's grid, repeats included.
#include "UidGridRows.h"
#include "main.h"

namespace {

constexpr std::size_t UidDigits = 12;
constexpr int ItemBits = 64;

}  // namespace

void TMainForm::ZRPROButtonClick(TObject*)
{
    if (Running == 1) {
        // Stops this page's scan, or another page's loop: the flag is shared.
        EndPageLoop();
        ZRPROButton->Caption = "Start";
        RunSection("STOP");
        ShowProcessIdle();
        return;
    }
    ClearZRPROGrid();
    if (!LoadConfigScript(ZRPConfigFile, ZRPROButton, gmZRPRO))
        return;
    // Running from the click on: a stop while "CONFIGURE_RO" runs holds, and no other page
    // starts beside it.
    BeginPageLoop(ZRPROButton, "Stop", "Start");
    ShowProcessConfiguring();
    PostLoopSection("CONFIGURE_RO", coZRPROConfigureDone);
}

void TMainForm::OnZRPROConfigureDone(TCmdParams& job)
{
    ZRPROButton->Enabled = true;
    if (job.Command != jrScriptOk)
        EndLoopAfterFailedConfiguration(job, coZRPROConfigureDone);
    else if (LoopAwaitsCompletion(coZRPROConfigureDone))
        PostLoopSection("INVENTORY_RO", coZRPROReadDone);
}

// Serves "INVENTORY_RO" and every "READ": the last reply of either is a read-buffer reply.
void TMainForm::OnZRPROReadDone(TCmdParams& job)
{
    if (job.Command == jrScriptOk) {
        // Quiet: a scan would flood the log; the decoder's complaints still reach it.
        DecodeBufferReply(job, false);
        if (job.Command != jrError)
            AddZRPROUid(job);
    }
    // The scan has no end of its own: only a stop ends it.
    if (LoopAwaitsCompletion(coZRPROReadDone)) {
        ShowProcessReading();
        PostLoopSection("READ", coZRPROReadDone);
    }
}

void TMainForm::ClearZRPROGrid()
{
    uidgrid::ClearRows(*ZRPROGrid);
}

void TMainForm::AddZRPROUid(TCmdParams& job)
{
    if (job.DataValid == 0 || job.CRCStatus == 0 || job.DataLength != ItemBits)
        return;
    // No search: the grid shows the latest receptions, the same UID as often as it came.
    uidgrid::PushFront(*ZRPROGrid, job.DataSource, job.DataText.substr(0, UidDigits));
}
