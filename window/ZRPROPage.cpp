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
        Running = 0;
        ZRPROButton->Caption = "Start";
        RunSection("STOP");
        ShowProcessIdle();
        return;
    }
    ClearZRPROGrid();
    if (!LoadConfigScript(ZRPConfigFile, ZRPROButton, gmZRPRO))
        return;
    ShowProcessConfiguring();
    PostSection("CONFIGURE_RO", coZRPROConfigureDone);
}

void TMainForm::OnZRPROConfigureDone(TCmdParams& job)
{
    if (job.Command == jrScriptOk) {
        Running = 1;
        ZRPROButton->Caption = "Stop";
        PostSection("INVENTORY_RO", coZRPROReadDone);
    } else {
        Log("Configuration failed.");
        Log(job.ErrorText);
        ShowProcessIdle();
    }
    ZRPROButton->Enabled = true;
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
    if (Running == 1) {
        ShowProcessReading();
        PostSection("READ", coZRPROReadDone);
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
