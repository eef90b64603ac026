// The ZRP read/write page's inventory: a poll loop of "zrp.cfg" sections that collects the UIDs
// of the tags in the field into the page's grid of unique entries.
#include "main.h"

namespace {

constexpr int ChannelColumn = 0;
constexpr int UidColumn = 1;
constexpr int UidDigits = 12;
constexpr int ItemBits = 64;

// The channel cell's text as bits: 1 the I channel, 2 the Q channel.
int ChannelBits(const AnsiString& cell)
{
    if (cell == "I") return 1;
    if (cell == "Q") return 2;
    if (cell == "I/Q") return 3;
    return 0;
}

AnsiString ChannelText(int bits)
{
    static const char* const texts[] = {"", "I", "Q", "I/Q"};
    return texts[bits & 3];
}

// The bit of the channel a reply came on (DataSource 0 the I channel, 1 the Q channel).
int SourceBit(const TCmdParams& job)
{
    return job.DataSource == 0 ? 1 : 2;
}

// A failed "CONFIGURE" or "INVENTORY" ends the loop.
void EndAfterFailedConfiguration(TMainForm& form, const TCmdParams& job)
{
    form.Log("Configuration failed.");
    form.Log(job.ErrorText);
    form.Running = 0;
    form.ZRPInventoryButton->Caption = "Inventory Start";
    form.ShowProcessIdle();
}

}  // namespace

void TMainForm::ZRPInventoryButtonClick(TObject*)
{
    if (Running == 1) {
        // Stops this page's loop, or another page's: the flag is shared.
        Running = 0;
        ZRPInventoryButton->Caption = "Inventory Start";
        RunSection("RESUME_OFF");
        ShowProcessIdle();
        if (ReadCount > 0)
            EnableBlockButtons();
        return;
    }
    ClearZRPGrid();
    Running = 1;
    ReadCount = 0;
    ZRPInventoryButton->Caption = "Inventory Stop";
    if (!LoadConfigScript(ZRPConfigFile, ZRPInventoryButton, gmZRPRW)) {
        Running = 0;
        ZRPInventoryButton->Caption = "Inventory Start";
        ZRPInventoryButton->Enabled = true;
        return;
    }
    ShowProcessConfiguring();
    PostSection("CONFIGURE", coZRPConfigureDone);
}

void TMainForm::OnZRPConfigureDone(TCmdParams& job)
{
    ZRPInventoryButton->Enabled = true;
    if (job.Command != jrScriptOk) {
        EndAfterFailedConfiguration(*this, job);
        return;
    }
    ShowProcessReading();
    PostSection("INVENTORY", coZRPInventoryDone);
}

void TMainForm::OnZRPInventoryDone(TCmdParams& job)
{
    if (job.Command != jrScriptOk) {
        EndAfterFailedConfiguration(*this, job);
        return;
    }
    if (Running == 1) {
        ShowProcessReading();
        PostSection("READ", coZRPReadDone);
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
    if (Running == 1) {
        ShowProcessReading();
        PostSection("READ", coZRPReadDone);
    }
}

void TMainForm::ClearZRPGrid()
{
    for (int row = 1; row < ZRPGrid->RowCount; ++row) {
        ZRPGrid->Cells[ChannelColumn][row] = "";
        ZRPGrid->Cells[UidColumn][row] = "";
    }
}

void TMainForm::AddZRPUid(TCmdParams& job)
{
    if (job.DataValid == 0 || job.CRCStatus == 0 || job.DataLength != ItemBits)
        return;
    const AnsiString uid = job.DataText.substr(0, UidDigits);
    const int rows = ZRPGrid->RowCount;
    for (int row = 1; row < rows; ++row) {
        if (ZRPGrid->Cells[UidColumn][row] == uid) {
            const int bits = SourceBit(job) | ChannelBits(ZRPGrid->Cells[ChannelColumn][row]);
            ZRPGrid->Cells[ChannelColumn][row] = ChannelText(bits);
            return;
        }
    }
    // A new UID goes on top; the oldest entry falls off the bottom.
    for (int row = rows - 2; row >= 1; --row) {
        ZRPGrid->Cells[ChannelColumn][row + 1] = ZRPGrid->Cells[ChannelColumn][row];
        ZRPGrid->Cells[UidColumn][row + 1] = ZRPGrid->Cells[UidColumn][row];
    }
    ZRPGrid->Cells[ChannelColumn][1] = ChannelText(SourceBit(job));
    ZRPGrid->Cells[UidColumn][1] = uid;
}
