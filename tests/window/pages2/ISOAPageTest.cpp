// The ISO 18000-6A page: its anticollision loop against the simulated board, each handler's
// step for each result, and the grid of unique UIDs.
#include <gmock/gmock.h>

#include "TagPageFixture.h"

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using boardsim::Channel;
using boardsim::IsoATag;

namespace {

// Captions the page writes into its process and status labels; the tests compare them exactly, so
// the leading spaces are part of each value.
const AnsiString Idle = "       IDLE";
const AnsiString Reading = "    Reading";
const AnsiString Configuring = " Configuring";
const AnsiString StatusOk = "        O.K.";
const AnsiString StatusError = "   E R R O R";

// SetUp copies both example scripts into the working folder, so a test that needs another
// isoa.cfg, or none, overwrites or removes it after SetUp has run.
class ISOAPage : public TagPageFixture {
protected:
    void SetUp() override { UseExampleScripts(); }

    // Turns to page index 2 and only then clicks the start button, the order a user's actions
    // take.
    void ClickStart()
    {
        UserTurnPage(form->PageControl1, 2);
        UserClick(form->ISOAInitRoundButton);
    }
};

}  // namespace

// Four receptions of three UIDs: the tag heard on both channels fills a single I/Q row, and the
// rows run newest first, the slot 5 tag on top and the slot 0 tag at the bottom.
TEST_F(ISOAPage, ARoundListsEachTagOnceNewestFirstMergesChannelsAndEndsOnOk)
{
    ConnectBoard();
    board->AddIsoATag(IsoATag{{0xA0, 0xB0, 0xC0, 0xD0, 0xE0}, Channel::Q, 3});  // slot 0
    board->AddIsoATag(IsoATag{{0x11, 0x22, 0x33, 0x44, 0x52}, Channel::I, 3});  // slot 2
    board->AddIsoATag(IsoATag{{0x01, 0x02, 0x03, 0x04, 0x05}, Channel::I, 3});  // slot 5
    board->AddIsoATag(IsoATag{{0x01, 0x02, 0x03, 0x04, 0x05}, Channel::Q, 3});  // same tag on Q
    board->ClearRecord();

    ClickStart();
    // Four reads that each return one reception, then a fifth that finds the buffer empty.
    ASSERT_TRUE(WaitForCompletions(coISOAReadDone, 5));
    ASSERT_TRUE(Drain());

    EXPECT_THAT(Entries(form->ISOAGrid), ElementsAre("I/Q 0102030405", "I 1122334452", "Q A0B0C0D0E0"));
    EXPECT_THAT(Results(coISOAReadDone), ElementsAre(jrScriptOk, jrScriptOk, jrScriptOk, jrScriptOk, jrNoPendingData));
    // After the empty read the loop has ended on its own: the flag is cleared, the caption
    // restored, the button enabled and the process label back to idle.
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");
    EXPECT_TRUE(form->ISOAInitRoundButton->Enabled);
    EXPECT_EQ(form->Label2->Caption(), Idle);
    // One round of 8 slots (2^3), then reads until the buffer is empty; no stop section.
    const auto commands = Commands();
    // The RESET_TO_READY and INIT_ROUND_ALL(8Slots) commands each go out once, so the empty read
    // does not start a second round.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), boardsim::Bytes{0x70, 0x08, 0x10}), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), boardsim::Bytes{0x70, 0x08, 0x11, 0x03, 0x01}), 1);
    // One read buffer command for each of the five read completions.
    EXPECT_EQ(CountCommand(ReadBuffer), 5u);
    EXPECT_EQ(commands.back(), boardsim::Bytes{0x74});  // the drain's flush; nothing after the last read
    // The reads are decoded into the log.
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Items (including this one) = 4", "Data part = 0000A0B0C0D0E000"}));
}

// The round section here ends with its own READ_ITEM, so the round completion itself reports
// jrNoPendingData and the handler ends the loop without posting READ.
TEST_F(ISOAPage, NoPendingDataAtTheRoundEndsTheLoopOnOkWithoutARead)
{
    // A round section that reads the buffer itself: with no tag in the field it finds nothing.
    WriteScript("CONFIGURE\n70 06 00\n0\nEND\nRESET_TO_READY\n70 08 10\n0\nEND\n"
                "INIT_ROUND_ALL(8Slots)\n70 08 11 03 01\n0\nREAD_ITEM\nEND\n"
                "READ\nREAD_ITEM\nEND\nSTOP\n70 08 00\n0\nEND\nAUTOREAD\nEND\n\n\n",
                "isoa.cfg");
    ConnectBoard();
    board->ClearRecord();

    ClickStart();
    // Only the round's completion is awaited; the checks before the drain show what the handler
    // did at once.
    ASSERT_TRUE(WaitForCompletions(coISOAInitRoundDone, 1));

    EXPECT_EQ(form->Label1->Caption(), StatusOk);  // although the engine reported the error
    EXPECT_EQ(form->Label2->Caption(), Idle);
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");
    ASSERT_TRUE(Drain());
    EXPECT_THAT(Results(coISOAInitRoundDone), ElementsAre(jrNoPendingData));
    // No READ section was posted; the single read buffer command on the wire came from the round
    // section's own READ_ITEM.
    EXPECT_EQ(Completions(coISOAReadDone), 0u);
    EXPECT_EQ(CountCommand(ReadBuffer), 1u);
}

// With the board silent to 0x72, each read completes with jrNoResponse and the handler posts READ
// again, so the loop runs until the user stops it.
TEST_F(ISOAPage, ReadsThatGetNoAnswerRepeatUntilAStopThatPostsStopOnce)
{
    ConnectBoard();
    board->AddFault(boardsim::Fault::Silent().For(0x72).Always());
    ClickStart();
    ASSERT_TRUE(WaitForCompletions(coISOAReadDone, 3));
    EXPECT_EQ(form->Running, 1);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Round Stop");

    // Cleared here so the counts below cover only the stop and what follows it.
    board->ClearRecord();
    // A click on the same button while the loop runs stops it; flag, caption and process label
    // change before this call returns.
    UserClick(form->ISOAInitRoundButton);
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");
    EXPECT_EQ(form->Label2->Caption(), Idle);
    EXPECT_EQ(CmdParams.GridMode, gmISOA);       // a stop keeps the grid mode
    EXPECT_FALSE(form->ZRPReadButton->Enabled);  // and leaves the block buttons alone
    // The first drain lets the read in progress and the STOP section finish; the read count taken
    // between the two drains must not grow in the second.
    ASSERT_TRUE(Drain());
    const std::size_t reads = Completions(coISOAReadDone);
    ASSERT_TRUE(Drain());

    EXPECT_THAT(Results(coISOAReadDone), Each(jrNoResponse));
    EXPECT_EQ(Completions(coISOAReadDone), reads);  // the read in progress posted nothing more
    // isoa.cfg's STOP section sends its command once, and no read buffer command follows it.
    EXPECT_EQ(CountCommand(StopAir), 1u);
    const auto commands = Commands();
    const auto stop = std::find(commands.begin(), commands.end(), StopAir);
    EXPECT_EQ(std::count(stop, commands.end(), ReadBuffer), 0);
    EXPECT_TRUE(form->ISOAInitRoundButton->Enabled);
}

// With isoa.cfg gone the start still clears the grid, then shows one message box, leaves the flag
// clear and keeps the button enabled.
TEST_F(ISOAPage, AStartWithoutItsScriptStillEmptiesTheGrid)
{
    std::filesystem::remove("isoa.cfg");
    OpenObservedWindow();
    form->ISOAGrid->Cells[0][3] = "I";
    form->ISOAGrid->Cells[1][3] = "0102030405";

    ClickStart();

    EXPECT_THAT(Entries(form->ISOAGrid), IsEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Configuration file isoa.cfg not found");
    EXPECT_EQ(form->Running, 0);
    EXPECT_TRUE(form->ISOAInitRoundButton->Enabled);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");
}

// The hook clicks stop as soon as the configure completion has been handled; the reset completion
// that follows finds a stopped loop and posts nothing, so no round or read completion ever comes.
TEST_F(ISOAPage, AStopWhileTheResetRunsHolds)
{
    ConnectBoard();
    board->AddIsoATag(IsoATag{{0xA0, 0xB0, 0xC0, 0xD0, 0xE0}, Channel::Q, 3});
    Form().afterCompletion = [&](int option) {
        if (option == coISOAConfigureDone) UserClick(form->ISOAInitRoundButton);  // "RESET_TO_READY" pending
    };
    ClickStart();
    ASSERT_TRUE(WaitForCompletions(coISOAResetDone, 1));
    ASSERT_TRUE(Drain());

    EXPECT_EQ(Completions(coISOAInitRoundDone), 0u);
    EXPECT_EQ(Completions(coISOAReadDone), 0u);
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Init Round All Start");
    EXPECT_EQ(form->Label2->Caption(), Idle);
    EXPECT_EQ(Completions(coNone), 2u);  // "STOP" and the drain's flush
}

// --- Each handler's step, called as the dispatcher calls it, with the engine left waiting ---

namespace {

// One handler step: the completion option and result delivered, the completion the loop awaited
// beforehand, and the state expected after the call.
struct StepCase {
    const char* name;
    int option;
    int result;
    int awaited;  // the completion the running loop waits for; coNone: the loop was stopped
    int runningAfter;
    const char* caption;  // "-": unchanged
    const char* process;  // "-": unchanged
    // Whether Label1 must read StatusOk after the call; when false it must read anything else.
    bool statusOk;
    const char* posted;  // section posted with its handler; "" none
    int postedOption;
    // When true the call must log exactly "Configuration failed." and the job's error text; when
    // false it must log nothing.
    bool configurationFailed;
    bool enablesButton;
};

// RoundError goes on to READ just as RoundOk does; a round or read with no data ends the loop on
// O.K. only when it is the awaited completion; a stale read while a new loop awaits its configure
// completion leaves that loop running; ResetError and ResetNoResponse log the failure and show
// idle yet leave Running at 1; only the configure rows leave the button enabled.
const StepCase StepCases[] = {
    {"ConfigureOk", coISOAConfigureDone, jrScriptOk, coISOAConfigureDone, 1, "-", "    Reading", false, "RESET_TO_READY", coISOAResetDone, false, true},
    {"ConfigureNoData", coISOAConfigureDone, jrNoPendingData, coISOAConfigureDone, 0, "Init Round All Start", "       IDLE", false, "", 0, true, true},
    {"ConfigureError", coISOAConfigureDone, jrError, coISOAConfigureDone, 0, "Init Round All Start", "       IDLE", false, "", 0, true, true},
    {"ConfigureOkAfterAStop", coISOAConfigureDone, jrScriptOk, coNone, 0, "-", "-", false, "", 0, false, true},
    {"ResetOk", coISOAResetDone, jrScriptOk, coISOAResetDone, 1, "-", "    Reading", false, "INIT_ROUND_ALL(8Slots)", coISOAInitRoundDone, false, false},
    {"ResetOkAfterAStop", coISOAResetDone, jrScriptOk, coNone, 0, "-", "-", false, "", 0, false, false},
    {"ResetError", coISOAResetDone, jrError, coISOAResetDone, 1, "-", "       IDLE", false, "", 0, true, false},
    {"ResetNoResponse", coISOAResetDone, jrNoResponse, coISOAResetDone, 1, "-", "       IDLE", false, "", 0, true, false},
    {"RoundOk", coISOAInitRoundDone, jrScriptOk, coISOAInitRoundDone, 1, "-", "-", false, "READ", coISOAReadDone, false, false},
    {"RoundOkAfterAStop", coISOAInitRoundDone, jrScriptOk, coNone, 0, "-", "-", false, "", 0, false, false},
    {"RoundNoData", coISOAInitRoundDone, jrNoPendingData, coISOAInitRoundDone, 0, "Init Round All Start", "       IDLE", true, "", 0, false, false},
    {"RoundError", coISOAInitRoundDone, jrError, coISOAInitRoundDone, 1, "-", "-", false, "READ", coISOAReadDone, false, false},
    {"ReadNoData", coISOAReadDone, jrNoPendingData, coISOAReadDone, 0, "Init Round All Start", "       IDLE", true, "", 0, false, false},
    {"ReadNoDataAfterAStop", coISOAReadDone, jrNoPendingData, coNone, 0, "-", "-", false, "", 0, false, false},
    {"ReadNoDataOfAStoppedLoopWhileANewOneConfigures", coISOAReadDone, jrNoPendingData, coISOAConfigureDone, 1, "-", "-", false, "", 0, false, false},
    {"ReadNoResponse", coISOAReadDone, jrNoResponse, coISOAReadDone, 1, "-", "-", false, "READ", coISOAReadDone, false, false},
    {"ReadErrorAfterAStop", coISOAReadDone, jrError, coNone, 0, "-", "-", false, "", 0, false, false},
};

class ISOAStep : public ISOAPage, public ::testing::WithParamInterface<StepCase> {};

}  // namespace

TEST_P(ISOAStep, FollowsTheHandlerTable)
{
    const StepCase& c = GetParam();
    OpenObservedWindow();
    // SectionStart searches CmdParams.ScriptLines, so the script is loaded before any expectation
    // on StartLine.
    ASSERT_TRUE(form->LoadConfigScript("isoa.cfg", form->ISOAInitRoundButton, gmISOA));
    // With coNone no loop is begun, which stands for a loop the user has stopped.
    if (c.awaited != coNone) {
        form->BeginPageLoop(form->ISOAInitRoundButton, "Round Stop", "Init Round All Start");
        // Overrides the completion the loop awaits, so a row can deliver a completion other than
        // the awaited one.
        form->LoopAwaits = static_cast<TCallbackOption>(c.awaited);
    }
    form->ISOAInitRoundButton->Caption = "-";
    form->ShowProcessConfiguring();
    form->Label2->Caption = "-";
    // -1 in both fields shows afterwards that nothing was posted.
    CmdParams.StartLine = -1;
    CmdParams.Callback = -1;
    const std::size_t logBefore = LogTexts().size();
    TCmdParams job;
    job.Command = static_cast<std::int8_t>(c.result);
    // The text a failed configuration must log after "Configuration failed.".
    job.ErrorText = "Script error";

    form->OnComCallback(c.option, &job);

    EXPECT_EQ(form->Running, c.runningAfter);
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), c.caption);
    EXPECT_EQ(form->Label2->Caption(), c.process);
    EXPECT_EQ(form->Label1->Caption() == StatusOk, c.statusOk);
    if (*c.posted != '\0') {
        // A section's StartLine is the index of its name in the script plus 1, the line after the
        // name.
        EXPECT_EQ(CmdParams.StartLine, SectionStart(c.posted));
        EXPECT_EQ(CmdParams.Callback, c.postedOption);
    } else {
        EXPECT_EQ(CmdParams.StartLine, -1);
    }
    if (c.configurationFailed)
        EXPECT_THAT(LogSince(logBefore), ElementsAre("Configuration failed.", "Script error"));
    else
        EXPECT_THAT(LogSince(logBefore), IsEmpty());
    EXPECT_EQ(bool(form->ISOAInitRoundButton->Enabled), c.enablesButton);
}

INSTANTIATE_TEST_SUITE_P(Handlers, ISOAStep, ::testing::ValuesIn(StepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ISOASlots and NumberOfSlots are set to 7 first, so the expected 1 and 3 can only come from the
// click.
TEST_F(ISOAPage, AStartSetsTheRoundParametersAndPostsConfigure)
{
    OpenObservedWindow();
    CmdParams.ISOASlots = 7;
    CmdParams.NumberOfSlots = 7;
    // Block buttons are enabled first so the checks below show that the start disabled them.
    form->EnableBlockButtons();

    ClickStart();

    EXPECT_EQ(CmdParams.ISOASlots, 1);
    EXPECT_EQ(CmdParams.NumberOfSlots, 3);
    EXPECT_EQ(CmdParams.GridMode, gmISOA);
    EXPECT_EQ(CmdParams.StartLine, SectionStart("CONFIGURE"));
    EXPECT_EQ(CmdParams.Callback, coISOAConfigureDone);
    EXPECT_EQ(form->Label2->Caption(), Configuring);
    EXPECT_FALSE(form->ISOAInitRoundButton->Enabled);
    EXPECT_FALSE(form->ZRPReadButton->Enabled);
    EXPECT_FALSE(form->ZRPWriteButton->Enabled);
    EXPECT_EQ(form->Running, 1);  // running from the click on
    EXPECT_EQ(form->ISOAInitRoundButton->Caption(), "Round Stop");
}

// --- The grid of unique UIDs ---

namespace {

// One reply as AddISOAUid sees it; the defaults, source 0 (channel I), valid 1 and CRC status 3,
// give a reception that is entered.
struct Reception {
    AnsiString dataText;
    int source = 0;
    int valid = 1;
    int crc = 3;
};

// DataLength is in bits, 4 for each hex character: a 16-character text gives 64.
TCmdParams ReplyJob(const Reception& r)
{
    TCmdParams job;
    job.DataText = r.dataText;
    job.DataSource = r.source;
    job.DataValid = r.valid;
    job.CRCStatus = r.crc;
    job.DataLength = static_cast<int>(r.dataText.size()) * 4;
    return job;
}

// IsoText(16) is "0001" + "0000000010" + "00", and the grid shows characters 5 to 14,
// "0000000010".
AnsiString IsoText(int n)  // a 16-character data text whose UID is 00000000 and n in hex
{
    return "0001" + IntToHex(n, 10) + "00";
}

}  // namespace

// Each case starts from a cleared grid; together they show that the UID is characters 5 to 14 of
// the data text, that a repeated UID merges its channels into its existing row without moving it,
// and that an invalid or CRC-less reception is dropped.
TEST_F(ISOAPage, GridKeepsEachUidOnceWithItsChannels)
{
    struct Case {
        const char* name;
        std::vector<Reception> receptions;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"I then Q merge", {{IsoText(1), 0}, {IsoText(1), 1}}, {"I/Q 0000000001"}},
        {"a third reception changes nothing", {{IsoText(1), 0}, {IsoText(1), 1}, {IsoText(1), 0}}, {"I/Q 0000000001"}},
        {"twice on Q stays Q", {{IsoText(1), 1}, {IsoText(1), 1}}, {"Q 0000000001"}},
        {"a UID seen again keeps its row", {{IsoText(1), 0}, {IsoText(2), 0}, {IsoText(1), 1}}, {"I 0000000002", "I/Q 0000000001"}},
        {"no CRC adds nothing", {{IsoText(1), 0, 1, 0}}, {}},
        {"not valid adds nothing", {{IsoText(1), 0, 0, 3}}, {}},
        {"any data length adds", {{"00010A0B0C0D0E", 0}}, {"I 0A0B0C0D0E"}},
        {"characters 5 to 14 of a longer text", {{"AABBCCDDEEFF00112233", 1}}, {"Q CCDDEEFF00"}},
        {"a text of 8 gives its last four", {{"12345678", 0}}, {"I 5678"}},
        {"an empty UID takes the first empty row's channel", {{IsoText(1), 0}, {"1234", 1}}, {"I 0000000001", "Q "}},
    };
    OpenObservedWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->ClearISOAGrid();
        for (const Reception& r : c.receptions) {
            TCmdParams job = ReplyJob(r);
            form->AddISOAUid(job);
        }
        EXPECT_EQ(Entries(form->ISOAGrid), c.entries);
    }
}

// Sixteen UIDs on I, then UID 9 again on Q: the grid keeps 15 entries newest first, so UID 1 is
// dropped and UID 9 merges in place at index 7, that is 16 − 9.
TEST_F(ISOAPage, TheSixteenthUidPushesOutTheOldest)
{
    OpenObservedWindow();
    for (int n = 1; n <= 16; ++n) {
        TCmdParams job = ReplyJob({IsoText(n), 0});
        form->AddISOAUid(job);
    }
    TCmdParams again = ReplyJob({IsoText(9), 1});
    form->AddISOAUid(again);

    const auto entries = Entries(form->ISOAGrid);
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries.front(), "I 0000000010");  // 16 in hex, the newest
    EXPECT_EQ(entries[7], "I/Q 0000000009");      // kept its row
    EXPECT_EQ(entries.back(), "I 0000000002");    // 1 is gone
}
