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

    // Posts a flush now and runs `act` right after its completion, when everything posted
    // after this call is still pending.
    void OnFlushCompletion(std::function<void()> act)
    {
        Form().afterCompletion = [act, done = false](int option) mutable {
            if (option != coNone || done) return;
            done = true;
            act();
        };
        form->Button7Click(nullptr);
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
    EXPECT_EQ(form->ZRPROButton->Caption(), "Start");  // the scan has ended
    EXPECT_EQ(CmdParams.ScriptFile, "zrp.cfg");        // nothing was loaded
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
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");  // the loop has ended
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

TEST_F(SharedRunningFlag, AStartWhileTheScanConfiguresStopsTheScanInsteadOfRunningBesideIt)
{
    OnFlushCompletion([&] { Click(2, form->ISOAInitRoundButton); });  // "CONFIGURE_RO" pending
    Click(0, form->ZRPROButton);
    EXPECT_EQ(form->Running, 1);
    EXPECT_EQ(form->ZRPROButton->Caption(), "Stop");
    ASSERT_TRUE(WaitForCompletions(coZRPROConfigureDone, 1));
    ASSERT_TRUE(Drain());

    EXPECT_EQ(Completions(coISOAConfigureDone), 0u);  // the ISO page did not start
    EXPECT_EQ(Completions(coZRPROReadDone), 0u);      // and the scan did not go on
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPROButton->Caption(), "Start");
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");
    EXPECT_TRUE(form->ZRPROButton->Enabled);
    EXPECT_EQ(CmdParams.ScriptFile, "zrp.cfg");
    EXPECT_EQ(Completions(coNone), 3u);  // the flush, the stop section and the drain's flush
}

TEST_F(SharedRunningFlag, AStopWhileTheInventoryConfiguresHolds)
{
    board->AddZrpTag(ZrpTag({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}));
    OnFlushCompletion([&] { Click(0, form->ZRPROButton); });  // "CONFIGURE" pending
    Click(1, form->ZRPInventoryButton);
    ASSERT_TRUE(WaitForCompletions(coZRPConfigureDone, 1));
    ASSERT_TRUE(Drain());

    EXPECT_EQ(Completions(coZRPInventoryDone), 0u);
    EXPECT_EQ(Completions(coZRPReadDone), 0u);
    EXPECT_EQ(Completions(coZRPROConfigureDone), 0u);
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    EXPECT_TRUE(form->ZRPInventoryButton->Enabled);
    EXPECT_EQ(Completions(coNone), 3u);  // the flush, the stop section and the drain's flush
}

TEST_F(SharedRunningFlag, AStopAndStartWhileAReadIsPendingLeavesOneLoop)
{
    board->AddZrpTag(ZrpTag({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}));
    Form().afterCompletion = [&, restarted = false](int option) mutable {
        if (option != coZRPReadDone || restarted) return;
        restarted = true;  // the next "READ" is pending: stop, and start again at once
        form->ZRPInventoryButton->Click();
        form->ZRPInventoryButton->Click();
    };
    Click(1, form->ZRPInventoryButton);
    ASSERT_TRUE(WaitForCompletions(coZRPInventoryDone, 1));
    ASSERT_TRUE(WaitForCompletions(coZRPReadDone, 6));

    // Each loop has one "READ" pending when a read has just completed.
    std::size_t readsAtStop = 0;
    Form().afterCompletion = [&](int option) {
        if (option != coZRPReadDone || readsAtStop != 0) return;
        readsAtStop = Completions(coZRPReadDone);
        form->ZRPInventoryButton->Click();
    };
    ASSERT_TRUE(WaitUntil([&] { return readsAtStop != 0; }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Completions(coZRPReadDone), readsAtStop + 1);
    EXPECT_EQ(form->Running, 0);
}
