// The three tag pages share one running flag: a start button clicked while another page's loop
// runs only stops that loop, with the stop section of the script loaded last.
#include <gmock/gmock.h>

#include "TagPageFixture.h"

using boardsim::ZrpTag;

namespace {

class SharedRunningFlag : public TagPageFixture {
protected:
    void SetUp() override
    {
        UseExampleScripts();
        ConnectBoard();
    }

    void Click(int page, TButton* button)
    {
        UserTurnPage(form->PageControl1, page);
        UserClick(button);
    }

    // Stops whatever runs and waits until the job in progress and the stop have been served.
    void SettleAfter(int readOption)
    {
        ASSERT_TRUE(Drain());
        const std::size_t reads = Completions(readOption);
        ASSERT_TRUE(Drain());
        EXPECT_EQ(Completions(readOption), reads) << "the stopped loop went on";
    }
};

}  // namespace

TEST_F(SharedRunningFlag, TheIsoButtonStopsTheScanWithTheReadOnlyScriptsStop)
{
    board->AddZrpTag(ZrpTag({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}));
    Click(0, form->ZRPROButton);
    ASSERT_TRUE(WaitForCompletions(coZRPROReadDone, 3));
    board->ClearRecord();

    Click(2, form->ISOAInitRoundButton);

    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");
    EXPECT_EQ(form->Label2->Caption(), "       IDLE");
    SettleAfter(coZRPROReadDone);
    EXPECT_EQ(form->ZRPROButton->Caption(), "Stop");  // until the user clicks it
    EXPECT_EQ(CmdParams.ScriptFile, "zrp.cfg");       // nothing was loaded
    EXPECT_EQ(CountCommand(ResumeOff), 1u);           // zrp.cfg's STOP: 70 06 00, 70 08 00
    EXPECT_EQ(CountCommand(StopAir), 1u);
    EXPECT_EQ(Completions(coISOAConfigureDone), 0u);

    // With the flag clear, the scan's button starts a new scan.
    Click(0, form->ZRPROButton);
    ASSERT_TRUE(WaitForCompletions(coZRPROConfigureDone, 2));
    EXPECT_EQ(form->Running, 1);
    Click(0, form->ZRPROButton);
    SettleAfter(coZRPROReadDone);
}

TEST_F(SharedRunningFlag, TheScanButtonStopsTheIsoLoopWithTheIsoScriptsStop)
{
    board->AddFault(boardsim::Fault::Silent().For(0x72).Always());  // reads repeat until stopped
    Click(2, form->ISOAInitRoundButton);
    ASSERT_TRUE(WaitForCompletions(coISOAReadDone, 2));
    board->ClearRecord();

    Click(0, form->ZRPROButton);

    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPROButton->Caption(), "Start");
    SettleAfter(coISOAReadDone);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Round Stop");
    EXPECT_EQ(CountCommand(StopAir), 1u);  // isoa.cfg's STOP: 70 08 00 only
    EXPECT_EQ(CountCommand(ResumeOff), 0u);
    EXPECT_EQ(Completions(coZRPROConfigureDone), 0u);

    // A further click starts the scan, loading zrp.cfg.
    Click(0, form->ZRPROButton);
    EXPECT_EQ(CmdParams.ScriptFile, "zrp.cfg");
    EXPECT_EQ(CmdParams.Callback, coZRPROConfigureDone);
    ASSERT_TRUE(WaitForCompletions(coZRPROConfigureDone, 1));
}

TEST_F(SharedRunningFlag, TheReadWriteInventoryButtonStopsTheScanWithoutAResumeOffSectionInIsoaCfg)
{
    // The inventory's stop section "RESUME_OFF" is looked up in the script loaded last; isoa.cfg
    // has none, so the stop runs from the script's start (StartLine 0).
    board->AddFault(boardsim::Fault::Silent().For(0x72).Always());
    Click(2, form->ISOAInitRoundButton);
    ASSERT_TRUE(WaitForCompletions(coISOAReadDone, 2));

    Click(1, form->ZRPInventoryButton);

    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(CmdParams.StartLine, 0);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    SettleAfter(coISOAReadDone);
}
