// The ZRP read/write page's inventory: a poll loop of "zrp.cfg" sections that collects the UIDs
// of the tags in the field into the page's grid of unique entries.
#include "UidGridRows.h"
#include "main.h"

namespace {

constexpr int UidDigits = 12;
constexpr int ItemBits = 64;

}  // namespace

void TMainForm::ZRPInventoryButtonClick(TObject*)
{
    if (Running == 1) {
        // Stops this page's loop, or another page's: the flag is shared.
        EndPageLoop();
        ZRPInventoryButton->Caption = "Inventory Start";
        RunSection("RESUME_OFF");
        ShowProcessIdle();
        if (ReadCount > 0)
            EnableBlockButtons();
        return;
    }
    ClearZRPGrid();
    BeginPageLoop(ZRPInventoryButton, "Inventory Stop", "Inventory Start");
    ReadCount = 0;
    if (!LoadConfigScript(ZRPConfigFile, ZRPInventoryButton, gmZRPRW)) {
        EndPageLoop();
        ZRPInventoryButton->Enabled = true;
        return;
    }
    ShowProcessConfiguring();
    PostLoopSection("CONFIGURE", coZRPConfigureDone);
}

void TMainForm::OnZRPConfigureDone(TCmdParams& job)
{
    ZRPInventoryButton->Enabled = true;
    if (job.Command != jrScriptOk) {
        EndLoopAfterFailedConfiguration(job, coZRPConfigureDone);
        return;
    }
    if (LoopAwaitsCompletion(coZRPConfigureDone)) {
        ShowProcessReading();
        PostLoopSection("INVENTORY", coZRPInventoryDone);
    }
}

void TMainForm::OnZRPInventoryDone(TCmdParams& job)
{
    if (job.Command != jrScriptOk) {
        EndLoopAfterFailedConfiguration(job, coZRPInventoryDone);
        return;
    }
    if (LoopAwaitsCompletion(coZRPInventoryDone)) {
        ShowProcessReading();
        PostLoopSection("READ", coZRPReadDone);
    }
}

void TMainForm::OnZRPReadDone(TCmdParams& job)
{
    if (job.Command == jrScriptOk) {
        DecodeBufferReply(job, true);
        if (job.Command == jrScriptOk) {
            ++ReadCount;
            AddZRPUid(job);
        }
    }
    // Only a stop ends the loop: a failed read is followed by the next one.
    if (LoopAwaitsCompletion(coZRPReadDone)) {
        ShowProcessReading();
        PostLoopSection("READ", coZRPReadDone);
    }
}

void TMainForm::ClearZRPGrid()
{
    uidgrid::ClearRows(*ZRPGrid);
}

void TMainForm::AddZRPUid(TCmdParams& job)
{
    if (job.DataValid == 0 || job.CRCStatus == 0 || job.DataLength != ItemBits)
        return;
    const AnsiString uid = job.DataText.substr(0, UidDigits);
    // A known UID keeps its row and gains the channel; a new one goes on top and the oldest
    // entry falls off the bottom.
    if (const int row = uidgrid::FindRow(*ZRPGrid, uid))
        uidgrid::MergeChannel(*ZRPGrid, row, job.DataSource);
    else
        uidgrid::PushFront(*ZRPGrid, job.DataSource, uid);
}
