// The ZRP read/write page's inventory: against the simulated board (UIDs in the grid, the stop,
// failing reads, the shared running flag) and with made-up replies (the grid's rules).
#include <gmock/gmock.h>

#include "BufferReply.h"
#include "PageFixture.h"
#include "testing/UserActions.h"

using ::testing::ElementsAre;
using boardsim::Channel;
using boardsim::ZrpTag;
using boardsim::ZrpUid;

namespace {

constexpr ZrpUid TagA{0x01, 0x02, 0x03, 0x04, 0x05, 0xA1};
constexpr ZrpUid TagB{0x01, 0x02, 0x03, 0x04, 0x05, 0xB2};

class InventoryPage : public PageFixture {
protected:
    void SetUp() override
    {
        ConnectBoard();
        UseExampleScript();
    }

    std::size_t CompletionsSince(std::size_t from, int option) const
    {
        const auto& all = static_cast<const ObservedForm&>(*form).completions;
        return static_cast<std::size_t>(std::count_if(all.begin() + static_cast<long>(from), all.end(),
                                                      [&](const auto& c) { return c.option == option; }));
    }
};

TEST_F(InventoryPage, UidsStandOnceNewestFirstWithTheirChannelsMerged)
{
    board->AddZrpTag(ZrpTag(TagA, Channel::I));
    board->AddZrpTag(ZrpTag(TagB, Channel::Q));
    form->ZRPInventoryButton->Click();
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Stop");
    EXPECT_EQ(form->Label2->Caption(), " Configuring");
    ASSERT_TRUE(WaitUntil([&] { return GridEntries().size() == 2; }));
    EXPECT_THAT(GridEntries(), ElementsAre("Q 0102030405B2", "I 0102030405A1"));
    EXPECT_TRUE(form->ZRPInventoryButton->Enabled);

    board->AddZrpTag(ZrpTag(TagA, Channel::Q));  // the same tag now answers on the Q channel
    ASSERT_TRUE(WaitUntil([&] { return GridEntries().back() == "I/Q 0102030405A1"; }));
    const std::size_t reads = Completions(coZRPReadDone);
    ASSERT_TRUE(WaitForCompletions(coZRPReadDone, reads + 4));
    EXPECT_THAT(GridEntries(), ElementsAre("Q 0102030405B2", "I/Q 0102030405A1"));
    EXPECT_EQ(form->Label2->Caption(), "    Reading");
    EXPECT_FALSE(form->ZRPReadButton->Enabled);
}

TEST_F(InventoryPage, StopRunsResumeOffOnceAndEnablesTheBlockButtonsAfterAGoodRead)
{
    board->AddZrpTag(ZrpTag(TagA));
    form->ZRPInventoryButton->Click();
    ASSERT_TRUE(WaitUntil([&] { return form->ReadCount > 0; }));
    const std::size_t atStop = Form().completions.size();

    form->ZRPInventoryButton->Click();
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    EXPECT_EQ(form->Label2->Caption(), "       IDLE");
    EXPECT_TRUE(form->ZRPReadButton->Enabled);
    EXPECT_TRUE(form->ZRPWriteButton->Enabled);

    ASSERT_TRUE(WaitUntil([&] { return CompletionsSince(atStop, coNone) == 1; }));  // "RESUME_OFF"
    ASSERT_TRUE(Drain());
    EXPECT_EQ(CompletionsSince(atStop, coNone), 2u);  // "RESUME_OFF" and the drain's flush
    EXPECT_LE(CompletionsSince(atStop, coZRPReadDone), 1u);  // at most the read pending at the stop
    EXPECT_EQ(form->Label2->Caption(), "       IDLE");
}

TEST_F(InventoryPage, StopWhileInventoryIsPendingLeavesTheBlockButtonsDisabled)
{
    board->AddZrpTag(ZrpTag(TagA));
    Form().afterCompletion = [&](int option) {
        if (option == coZRPConfigureDone) form->ZRPInventoryButton->Click();  // "INVENTORY" pending
    };
    form->ZRPInventoryButton->Click();
    EXPECT_FALSE(form->ZRPInventoryButton->Enabled);  // until "CONFIGURE" comes back
    ASSERT_TRUE(WaitForCompletions(coZRPInventoryDone, 1));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Completions(coZRPReadDone), 0u);
    EXPECT_EQ(form->ReadCount, 0);
    EXPECT_FALSE(form->ZRPReadButton->Enabled);
    EXPECT_FALSE(form->ZRPWriteButton->Enabled);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    EXPECT_EQ(form->Label2->Caption(), "       IDLE");  // "INVENTORY"'s completion set no lamp
}

TEST_F(InventoryPage, FailingReadDoesNotEndTheLoop)
{
    board->AddZrpTag(ZrpTag(TagA));
    form->ZRPInventoryButton->Click();
    ASSERT_TRUE(WaitForCompletions(coZRPReadDone, 1));
    board->AddFault(boardsim::Fault::Silent().For(0x72));
    const auto failedThenGood = [&] {
        const auto& all = Form().completions;
        const auto failed = std::find_if(all.begin(), all.end(), [](const auto& c) {
            return c.option == coZRPReadDone && c.result == jrNoResponse;
        });
        return failed != all.end() && std::any_of(failed + 1, all.end(), [](const auto& c) {
                   return c.option == coZRPReadDone && c.result == jrScriptOk;
               });
    };
    ASSERT_TRUE(WaitUntil(failedThenGood));
    EXPECT_EQ(form->Running, 1);
    form->ZRPInventoryButton->Click();
}

TEST_F(InventoryPage, ReadsWithoutPendingDataKeepPolling)
{
    form->ZRPInventoryButton->Click();  // no tag in the field: every "READ" finds nothing
    ASSERT_TRUE(WaitForCompletions(coZRPReadDone, 3));
    for (const auto& c : Form().completions) {
        if (c.option == coZRPReadDone) {
            EXPECT_EQ(c.result, jrNoPendingData);
        }
    }
    EXPECT_EQ(form->Running, 1);
    EXPECT_EQ(form->ReadCount, 0);
    EXPECT_EQ(form->Label2->Caption(), "    Reading");
    form->ZRPInventoryButton->Click();
}

TEST_F(InventoryPage, StartWhileAnotherPageRunsOnlyStopsIt)
{
    ASSERT_TRUE(form->LoadConfigScript("zrp.cfg", form->ZRPROButton, gmZRPRO));  // the other page's load
    form->Running = 1;
    form->ReadCount = 0;
    form->ZRPGrid->Cells[1][1] = "0102030405A1";

    form->ZRPInventoryButton->Click();
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    EXPECT_EQ(form->Label2->Caption(), "       IDLE");
    EXPECT_EQ(form->ZRPGrid->Cells[1][1](), "0102030405A1");
    EXPECT_FALSE(form->ZRPReadButton->Enabled);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Completions(coNone), 2u);  // "RESUME_OFF" and the drain's flush
    EXPECT_EQ(Completions(coZRPConfigureDone), 0u);

    form->Running = 1;
    form->ReadCount = 3;  // this page's last inventory read something
    form->ZRPInventoryButton->Click();
    EXPECT_TRUE(form->ZRPReadButton->Enabled);
}

// The grid's rules, with made-up replies and no engine behind the window.
class InventoryGrid : public PageFixture {
protected:
    void SetUp() override
    {
        OpenObservedWindow();
        CloseWindow();  // no engine: what the handlers post is dropped
    }

    // A read of one item: the UID's six bytes, then two CRC bytes.
    static TCmdParams ReadOf(const std::string& uid, int source, int crcStatus = 3, int bits = 64,
                             bool valid = true)
    {
        // The data bytes as the reply carries them: padding up to the item's length, two CRC
        // bytes, then the UID's bytes, its first byte last (the data text shows it first).
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>((bits + 7) / 8 - 6), 0x00);
        bytes.back() = 0x12;
        for (int i = 5; i >= 0; --i)
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(uid.substr(2 * i, 2), nullptr, 16)));
        BufferReply reply;
        reply.dataPart = ItemDataPart(valid, source, crcStatus, bits, bytes);
        return reply.Job();
    }

    void Read(const std::string& uid, int source)
    {
        TCmdParams job = ReadOf(uid, source);
        form->OnZRPReadDone(job);
    }
};

TEST_F(InventoryGrid, NineNewestUidsStayAndAKnownOneKeepsItsRow)
{
    for (int n = 1; n <= 10; ++n) Read("00000000000" + std::to_string(n % 10), 0);
    EXPECT_THAT(GridEntries(),
                ElementsAre("I 000000000000", "I 000000000009", "I 000000000008", "I 000000000007",
                            "I 000000000006", "I 000000000005", "I 000000000004", "I 000000000003",
                            "I 000000000002"));
    Read("000000000005", 0);  // known: stays where it is
    Read("000000000005", 1);  // now also on Q
    Read("000000000001", 1);  // gone before, entered anew on top
    EXPECT_THAT(GridEntries(),
                ElementsAre("Q 000000000001", "I 000000000000", "I 000000000009", "I 000000000008",
                            "I 000000000007", "I 000000000006", "I/Q 000000000005", "I 000000000004",
                            "I 000000000003"));
    EXPECT_EQ(form->ReadCount, 13);
}

TEST_F(InventoryGrid, OnlyValidSixtyFourBitItemsWithACrcStatusAreEntered)
{
    struct Case {
        int crcStatus, bits;
        bool valid;
    };
    for (const Case& c : {Case{3, 63, true}, Case{3, 65, true}, Case{0, 64, true}, Case{3, 64, false}}) {
        TCmdParams job = ReadOf("0102030405A1", 0, c.crcStatus, c.bits, c.valid);
        form->OnZRPReadDone(job);
    }
    EXPECT_TRUE(GridEntries().empty());
    EXPECT_EQ(form->ReadCount, 4);  // each decoded without error

    TCmdParams undecodable = ReadOf("0102030405A1", 0);
    undecodable.Reply[1] = 40;  // LEN and the pointers disagree
    form->OnZRPReadDone(undecodable);
    TCmdParams failed = ReadOf("0102030405A1", 0);
    failed.Command = jrNoPendingData;
    form->OnZRPReadDone(failed);
    EXPECT_TRUE(GridEntries().empty());
    EXPECT_EQ(form->ReadCount, 4);
}

// A failed "CONFIGURE" or "INVENTORY" of the running loop stops the page; one of a loop that a
// stop has already ended only leaves its message.
TEST_F(InventoryGrid, FailedConfigurationStopsThePage)
{
    struct Case {
        void (TMainForm::*handler)(TCmdParams&);
        TCallbackOption awaited;  // coNone: the loop was stopped
    };
    for (const Case& c : {Case{&TMainForm::OnZRPConfigureDone, coZRPConfigureDone},
                          Case{&TMainForm::OnZRPInventoryDone, coZRPInventoryDone},
                          Case{&TMainForm::OnZRPConfigureDone, coNone}, Case{&TMainForm::OnZRPInventoryDone, coNone}}) {
        const bool live = c.awaited != coNone;
        form->EndPageLoop();
        if (live) {
            form->BeginPageLoop(form->ZRPInventoryButton, "Inventory Stop", "Inventory Start");
            form->LoopAwaits = c.awaited;
        }
        const AnsiString captionBefore = form->ZRPInventoryButton->Caption;
        form->ZRPInventoryButton->Enabled = c.handler != &TMainForm::OnZRPConfigureDone;
        form->ShowProcessReading();
        const std::size_t logBefore = LogTexts().size();
        TCmdParams failed;
        failed.Command = jrNoPendingData;
        failed.ErrorText = "No pending data";
        (form.get()->*c.handler)(failed);

        const std::vector<AnsiString> log = LogTexts();
        EXPECT_THAT(std::vector<AnsiString>(log.begin() + static_cast<long>(logBefore), log.end()),
                    ElementsAre("Configuration failed.", "No pending data"));
        EXPECT_EQ(form->Running, 0);
        EXPECT_EQ(form->ZRPInventoryButton->Caption(), live ? AnsiString("Inventory Start") : captionBefore);
        EXPECT_TRUE(form->ZRPInventoryButton->Enabled);
        EXPECT_EQ(form->Label2->Caption(), live ? "       IDLE" : "    Reading");
        EXPECT_FALSE(form->ZRPReadButton->Enabled);
    }
}

TEST_F(InventoryGrid, ClearEmptiesEveryRowButTheHeader)
{
    form->ZRPGrid->Cells[1][0] = "Data Value";
    Read("0102030405A1", 0);
    Read("0102030405B2", 1);
    form->ClearZRPGrid();
    EXPECT_TRUE(GridEntries().empty());
    EXPECT_EQ(form->ZRPGrid->Cells[1][0](), "Data Value");
    EXPECT_EQ(form->ZRPGrid->RowCount, 10);
}

}  // namespace
