// The ZRP read-only page: its free-running scan against the simulated board, quiet decoding,
// each handler's step, and the grid of the latest receptions.
#include <gmock/gmock.h>

#include "BufferReply.h"
#include "TagPageFixture.h"

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using boardsim::BufferItem;
using boardsim::Channel;
using boardsim::ZrpTag;

namespace {

// Process-label captions, compared exactly, padding included.
const AnsiString Idle = "       IDLE";
const AnsiString Configuring = " Configuring";
const AnsiString Reading = "    Reading";

// Log lines that only a verbose decoding writes.
bool IsDecodedField(const AnsiString& text)
{
    // rfind from position 0 can only match at the start, so this is a prefix test.
    for (const char* start : {"Items (including", "Status = ", "Error = ", "(Start_ptr", "(End_ptr",
                              "Data contents:", "Data part = ", "  DataValid"})
        if (text.rfind(start, 0) == 0) return true;
    return false;
}

// SetUp copies both example scripts, so zrp.cfg is the example unless a test writes another.
class ZRPROPage : public TagPageFixture {
protected:
    void SetUp() override { UseExampleScripts(); }

    // Turns to page index 0 and then clicks the scan's button.
    void ClickStart()
    {
        UserTurnPage(form->PageControl1, 0);
        UserClick(form->ZRPROButton);
    }
};

}  // namespace

// Unlike the ISO grid, every reception takes a row of its own: after 17 reads of one tag all 15
// entries show the same UID.
TEST_F(ZRPROPage, ScanEntersEveryReceptionNewestFirstWithoutLoggingDecodedFields)
{
    ConnectBoard();
    board->AddZrpTag(ZrpTag({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}));
    ClickStart();
    // 17 reads, more than the 15 rows, so the grid has filled.
    ASSERT_TRUE(WaitForCompletions(coZRPROReadDone, 17));

    EXPECT_EQ(form->Running, 1);
    EXPECT_EQ(form->ZRPROButton->Caption(), "Stop");
    EXPECT_EQ(form->Label2->Caption(), Reading);
    const auto entries = Entries(form->ZRPROGrid);
    EXPECT_EQ(entries.size(), 15u);
    EXPECT_THAT(entries, Each(std::string("I 0123456789AB")));  // the same UID in every row
    // The scan decodes quietly: no log line may start like a verbose field.
    for (const AnsiString& text : LogTexts()) EXPECT_FALSE(IsDecodedField(text)) << text;

    board->ClearRecord();
    UserClick(form->ZRPROButton);
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPROButton->Caption(), "Start");
    EXPECT_EQ(form->Label2->Caption(), Idle);
    EXPECT_EQ(CmdParams.GridMode, gmZRPRO);      // a stop keeps the grid mode
    EXPECT_FALSE(form->ZRPReadButton->Enabled);  // and leaves the block buttons alone
    // The read count is taken between the two drains; it must not grow once the stop has been
    // served.
    ASSERT_TRUE(Drain());
    const std::size_t reads = Completions(coZRPROReadDone);
    ASSERT_TRUE(Drain());

    EXPECT_EQ(Completions(coZRPROReadDone), reads);
    // zrp.cfg's STOP sends both commands once, and no read buffer command follows the first of
    // them.
    EXPECT_EQ(CountCommand(ResumeOff), 1u);
    EXPECT_EQ(CountCommand(StopAir), 1u);
    const auto commands = Commands();
    const auto stop = std::find(commands.begin(), commands.end(), ResumeOff);
    EXPECT_EQ(std::count(stop, commands.end(), ReadBuffer), 0);
    EXPECT_EQ(Entries(form->ZRPROGrid).size(), 15u);  // a stop keeps the rows
}

// Without tags every read reports jrNoPendingData and the scan keeps polling, where the ISO loop
// would end; three queued items then show that only the 64-bit one is entered.
TEST_F(ZRPROPage, ScanPollsThroughNoPendingDataAndEntersOnlyFittingItems)
{
    ConnectBoard();
    ClickStart();
    ASSERT_TRUE(WaitForCompletions(coZRPROReadDone, 5));
    EXPECT_THAT(Results(coZRPROReadDone), Each(jrNoPendingData));
    EXPECT_EQ(form->Running, 1);
    EXPECT_TRUE(WaitUntil([&] { return form->Label1->Caption() == "   E R R O R"; }));  // each read's error

    BufferItem shortItem;  // 63 bits in 8 bytes: decodes, but is no ZRP item
    shortItem.dataLength = 63;
    shortItem.data = {1, 2, 3, 4, 5, 6, 7, 8};
    BufferItem outOfRoom;  // 64 bits announced, 7 bytes carried
    outOfRoom.data = {1, 2, 3, 4, 5, 6, 7};
    BufferItem good;
    // Source Q; the grid shows the first 6 of its 8 bytes, 3A5F00C0FFEE.
    good.source = Channel::Q;
    good.data = {0x3A, 0x5F, 0x00, 0xC0, 0xFF, 0xEE, 0x12, 0x34};
    const std::size_t logBefore = LogTexts().size();
    for (const BufferItem& item : {shortItem, outOfRoom, good}) board->QueueItem(item);
    ASSERT_TRUE(WaitUntil([&] { return !Entries(form->ZRPROGrid).empty(); }));

    EXPECT_THAT(Entries(form->ZRPROGrid), ElementsAre("Q 3A5F00C0FFEE"));
    const auto log = LogSince(logBefore);
    EXPECT_TRUE(ContainsInOrder(log, {"Response firmware data part out of room!"}));  // complaints still logged
    for (const AnsiString& text : log) EXPECT_FALSE(IsDecodedField(text)) << text;
    EXPECT_EQ(form->Running, 1);
}

// A script without AUTOREAD: the start empties the grid, shows one message box naming zrp.cfg and
// does not start; after the example script is restored the next start runs without a second box.
TEST_F(ZRPROPage, AStartWithoutItsScriptStillEmptiesTheGridAndACorrectedScriptStarts)
{
    WriteScript("CONFIGURE\nEND\nREAD\nEND\nSTOP\nEND\n");  // no AUTOREAD
    OpenObservedWindow();
    form->ZRPROGrid->Cells[0][2] = "Q";
    form->ZRPROGrid->Cells[1][2] = "0123456789AB";

    ClickStart();
    EXPECT_THAT(Entries(form->ZRPROGrid), IsEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Missing minimum configuration data item AUTOREAD in zrp.cfg");
    EXPECT_EQ(form->Running, 0);
    EXPECT_TRUE(form->ZRPROButton->Enabled);

    UseExampleScripts();
    // Block buttons are enabled again so the checks below show that the start disabled them.
    form->EnableBlockButtons();
    ClickStart();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CmdParams.GridMode, gmZRPRO);
    EXPECT_EQ(CmdParams.StartLine, SectionStart("CONFIGURE_RO"));
    EXPECT_EQ(CmdParams.Callback, coZRPROConfigureDone);
    EXPECT_EQ(form->Label2->Caption(), Configuring);
    EXPECT_FALSE(form->ZRPROButton->Enabled);
    EXPECT_FALSE(form->ZRPReadButton->Enabled);
    EXPECT_FALSE(form->ZRPWriteButton->Enabled);
    EXPECT_EQ(form->Running, 1);  // running from the click on
    EXPECT_EQ(form->ZRPROButton->Caption(), "Stop");
}

// --- Each handler's step, called as the dispatcher calls it, with the engine left waiting ---

namespace {

// Wraps one item of `bits` bits, `data` and `source` in a buffer reply; Job() turns it into the
// job a handler receives.
BufferReply ItemReply(int bits, std::vector<std::uint8_t> data, int source = 0)
{
    BufferReply reply;
    reply.dataPart = ItemDataPart(true, source, 3, bits, std::move(data));
    return reply;
}

// Read from the last byte back they give 01 23 45 67 89 AB 12 34, and the grid entry the step test
// expects shows the first six: 0123456789AB.
const std::vector<std::uint8_t> UidBytes{0x34, 0x12, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};  // last first

// One handler step for the read-only scan, laid out like the ISO table; entered says whether the
// grid must then hold the reply's UID.
struct StepCase {
    const char* name;
    int option;
    int result;  // with a valid 64-bit item in the reply when 7
    int awaited;  // the completion the running scan waits for; coNone: the scan was stopped
    int runningAfter;
    const char* caption;  // "-": unchanged
    const char* process;  // "-": unchanged
    // The expected callback is coZRPROReadDone after a configure step and the step's own option
    // after a read.
    const char* posted;   // "" none
    bool configurationFailed;
    bool enablesButton;
    bool entered;
};

// Unlike the ISO loop, no data and no response both keep the scan reading; a stopped scan's read
// still enters its UID but posts nothing; a configure error is logged even after a stop.
const StepCase StepCases[] = {
    {"ConfigureOk", coZRPROConfigureDone, jrScriptOk, coZRPROConfigureDone, 1, "-", "-", "INVENTORY_RO", false, true, false},
    {"ConfigureError", coZRPROConfigureDone, jrError, coZRPROConfigureDone, 0, "Start", "       IDLE", "", true, true, false},
    {"ConfigureNoData", coZRPROConfigureDone, jrNoPendingData, coZRPROConfigureDone, 0, "Start", "       IDLE", "", true, true, false},
    {"ConfigureOkAfterAStop", coZRPROConfigureDone, jrScriptOk, coNone, 0, "-", "-", "", false, true, false},
    {"ConfigureErrorAfterAStop", coZRPROConfigureDone, jrError, coNone, 0, "-", "-", "", true, true, false},
    {"ReadOk", coZRPROReadDone, jrScriptOk, coZRPROReadDone, 1, "-", "    Reading", "READ", false, false, true},
    {"ReadOkAfterAStop", coZRPROReadDone, jrScriptOk, coNone, 0, "-", "-", "", false, false, true},
    {"ReadOkOfAStoppedScanWhileANewOneConfigures", coZRPROReadDone, jrScriptOk, coZRPROConfigureDone, 1, "-", "-", "", false, false, true},
    {"ReadNoData", coZRPROReadDone, jrNoPendingData, coZRPROReadDone, 1, "-", "    Reading", "READ", false, false, false},
    {"ReadNoResponse", coZRPROReadDone, jrNoResponse, coZRPROReadDone, 1, "-", "    Reading", "READ", false, false, false},
    {"ReadNoDataAfterAStop", coZRPROReadDone, jrNoPendingData, coNone, 0, "-", "-", "", false, false, false},
};

class ZRPROStep : public ZRPROPage, public ::testing::WithParamInterface<StepCase> {};

}  // namespace

TEST_P(ZRPROStep, FollowsTheHandlerTable)
{
    const StepCase& c = GetParam();
    OpenObservedWindow();
    ASSERT_TRUE(form->LoadConfigScript("zrp.cfg", form->ZRPROButton, gmZRPRO));
    // coNone leaves the loop unbegun, standing for a scan the user has stopped.
    if (c.awaited != coNone) {
        form->BeginPageLoop(form->ZRPROButton, "Stop", "Start");
        form->LoopAwaits = static_cast<TCallbackOption>(c.awaited);
    }
    form->ZRPROButton->Caption = "-";
    form->Label2->Caption = "-";
    CmdParams.StartLine = -1;
    CmdParams.Callback = -1;
    const std::size_t logBefore = LogTexts().size();
    // Every row gets the same valid 64-bit reply; only the result in Command changes.
    TCmdParams job = ItemReply(64, UidBytes).Job();
    job.Command = static_cast<std::int8_t>(c.result);
    job.ErrorText = "Script error";

    form->OnComCallback(c.option, &job);

    EXPECT_EQ(form->Running, c.runningAfter);
    EXPECT_EQ(form->ZRPROButton->Caption(), c.caption);
    EXPECT_EQ(form->Label2->Caption(), c.process);
    if (*c.posted != '\0') {
        EXPECT_EQ(CmdParams.StartLine, SectionStart(c.posted));
        EXPECT_EQ(CmdParams.Callback, c.option == coZRPROConfigureDone ? coZRPROReadDone : c.option);
    } else {
        EXPECT_EQ(CmdParams.StartLine, -1);
    }
    if (c.configurationFailed)
        EXPECT_THAT(LogSince(logBefore), ElementsAre("Configuration failed.", "Script error"));
    else
        EXPECT_THAT(LogSince(logBefore), IsEmpty());  // a good reply decodes quietly
    EXPECT_EQ(bool(form->ZRPROButton->Enabled), c.enablesButton);
    if (c.entered)
        EXPECT_THAT(Entries(form->ZRPROGrid), ElementsAre("I 0123456789AB"));
    else
        EXPECT_THAT(Entries(form->ZRPROGrid), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, ZRPROStep, ::testing::ValuesIn(StepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The length field no longer matches the pointers, so the decoder marks the job jrError, logs one
// complaint and nothing reaches the grid.
TEST_F(ZRPROPage, AReplyTheDecoderRejectsAddsNothingButItsComplaint)
{
    OpenObservedWindow();
    // Running is cleared first, so no running scan is in play.
    form->Running = 0;
    BufferReply reply = ItemReply(64, UidBytes);
    reply.len = 32 + 1;  // the frame's length and the pointers disagree
    TCmdParams job = reply.Job();
    const std::size_t logBefore = LogTexts().size();

    form->OnZRPROReadDone(job);

    EXPECT_EQ(job.Command, jrError);
    EXPECT_THAT(Entries(form->ZRPROGrid), IsEmpty());
    EXPECT_THAT(LogSince(logBefore), ElementsAre("Response data part has incorrect length!"));
}

// --- The grid of the latest receptions ---

TEST_F(ZRPROPage, GridTakesEveryFittingReceptionOnTop)
{
    // Only a valid reception with CRC status 3 and exactly 64 bits is entered; it shows as the
    // source's channel and the first 12 characters of the text, here Q 0123456789AB.
    struct Case {
        const char* name;
        int valid, crc, bits;
        bool entered;
    };
    const Case cases[] = {
        {"64 bits with a CRC", 1, 3, 64, true}, {"63 bits", 1, 3, 63, false}, {"65 bits", 1, 3, 65, false},
        {"no CRC", 1, 0, 64, false},           {"not valid", 0, 3, 64, false},
    };
    OpenObservedWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->ClearZRPROGrid();
        TCmdParams job;
        job.DataValid = c.valid;
        job.CRCStatus = c.crc;
        job.DataLength = c.bits;
        job.DataSource = 1;
        job.DataText = "0123456789AB3412";
        form->AddZRPROUid(job);
        EXPECT_EQ(Entries(form->ZRPROGrid), c.entered ? std::vector<std::string>{"Q 0123456789AB"}
                                                       : std::vector<std::string>{});
    }

    form->ClearZRPROGrid();
    for (int n = 1; n <= 16; ++n) {
        TCmdParams job;
        job.DataValid = 1;
        job.CRCStatus = 3;
        job.DataLength = 64;
        job.DataSource = n % 2;
        // IntToHex(15, 12) + "0000" is "00000000000F0000", shown as 00000000000F.
        job.DataText = IntToHex(n == 16 ? 1 : n, 12) + "0000";  // the 16th repeats the first UID
        form->AddZRPROUid(job);
    }
    const auto entries = Entries(form->ZRPROGrid);
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries.front(), "I 000000000001");  // entered again, on top
    // n = 15 is odd, so its source is 1, channel Q.
    EXPECT_EQ(entries[1], "Q 00000000000F");
    EXPECT_EQ(entries.back(), "I 000000000002");   // the first reception has left
}
