// The running engine against the simulated board: job kinds that talk to the reader, the
// repeating job, and the stop with a reader connected.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "ReplyFrames.h"

namespace {

using Lines = std::vector<AnsiString>;
using boardsim::Bytes;
using namespace transcript;

class EngineLoop : public BoardFixture {
protected:
    TCmdParams templ;

    void SetUp() override
    {
        BoardFixture::SetUp();
        templ = job;
        templ.Callback = coPortOpened;
        engine->Start();
        engine->PostJob(jkConnect, &templ);
        ASSERT_TRUE(window.WaitUntil([&] { return !window.completions.empty(); }));
        ASSERT_EQ(window.completions[0].connected, 1);
        window.Clear();
        board.ClearRecord();
        templ.Callback = coNone;
    }

    bool WaitForTrace(const AnsiString& entry, std::size_t count = 1)
    {
        return window.WaitUntil(
            [&] { return std::size_t(std::count(window.trace.begin(), window.trace.end(), entry)) >= count; });
    }
};

TEST_F(EngineLoop, ToggleDebugAndCaptureDataReportOnlyTheirStatus)
{
    engine->PostJob(jkToggleDebug, &templ);
    engine->PostJob(jkCaptureData, &templ);
    ASSERT_TRUE(WaitForTrace("<status 3>", 2));
    Bytes capture(16);
    for (std::size_t i = 0; i < capture.size(); ++i) capture[i] = static_cast<std::uint8_t>(i);
    const Lines expected = {
        "<status 2>", Separator, "Toggle Debug", "Sent: |02 04 F9 00 FD 03|",
        Received(boardsim::MakeReply(0xF9, 0x00)), "OK", "<status 3>",
        "<status 2>", Separator, "Reader Get Capture Data", "Sent: |02 03 F8 FB 03|",
        Received(boardsim::MakeReply(0xF8, 0x00, capture)), "OK", "<status 3>",
    };
    EXPECT_EQ(window.trace, expected);
    EXPECT_TRUE(window.completions.empty());
}

TEST_F(EngineLoop, TheRepeatingJobRunsWhileIdleUntilSetUpAgain)
{
    // A section that reads the buffer once; the reader has nothing, so each run fails.
    templ.ScriptLines.Clear();
    for (const char* line : {"POLL", "READ_ITEM", "END", "", ""}) templ.ScriptLines.Add(line);
    templ.StartLine = 1;
    templ.Callback = coZRPROReadDone;
    engine->PostJob(jkSetAutoJob, &templ);
    ASSERT_TRUE(window.WaitUntil([&] { return window.completions.size() >= 4; }));

    // The set-up job: processing, then its completion with Command 24.
    EXPECT_EQ(Lines(window.trace.begin(), window.trace.begin() + 2), (Lines{"<status 2>", "<done 15>"}));
    EXPECT_EQ(window.completions[0].command, ccReadBuffer);
    // Each run: the section's lines, error (no pending data) and the completion, without a
    // processing status, always from the same start line.
    const Lines oneRun = {"READ_ITEM", Separator, "Read buffer", "Sent: |02 03 72 71 03|",
                          Received(boardsim::MakeNoDataReply(0x72)), "No pending data", "OK", "<status 4>",
                          "<done 15>"};
    EXPECT_EQ(Lines(window.trace.begin() + 2, window.trace.begin() + 2 + 9), oneRun);
    for (std::size_t i = 1; i < window.completions.size(); ++i) {
        EXPECT_EQ(window.completions[i].startLine, 1);
        EXPECT_EQ(window.completions[i].command, jrNoPendingData);
        EXPECT_EQ(window.completions[i].job, &engine->AutoJob);
    }

    // A second set-up job switches the runs off: its completion is the last one.
    const std::size_t before = window.completions.size();
    engine->PostJob(jkSetAutoJob, &templ);
    ASSERT_TRUE(window.WaitUntil([&] {
        return std::any_of(window.completions.begin() + long(before), window.completions.end(),
                           [&](const auto& done) { return done.job != &engine->AutoJob; });
    }));
    engine->Stop();
    EXPECT_NE(window.completions.back().job, &engine->AutoJob);
    EXPECT_EQ(engine->AutoRun, 0);
}

TEST_F(EngineLoop, AFailedScriptJobLogsItsErrorTextBeforeTheError)
{
    templ.ScriptLines.Clear();
    for (const char* line : {"READ", "READ_ITEM", "END", "BAD", "bad line", "END", "", ""}) templ.ScriptLines.Add(line);
    templ.Callback = coZRPReadDone;
    templ.StartLine = 1;  // fails on the exchange: no pending data, no error text
    engine->PostJob(jkRunScript, &templ);
    templ.StartLine = 4;  // fails on line 5
    engine->PostJob(jkRunScript, &templ);
    ASSERT_TRUE(window.WaitUntil([&] { return window.completions.size() == 2; }));
    const auto first = std::find(window.trace.begin(), window.trace.end(), "<status 4>");
    ASSERT_NE(first, window.trace.end());
    EXPECT_EQ(*(first - 1), "");
    EXPECT_EQ(window.completions[0].command, jrNoPendingData);
    EXPECT_EQ(Lines(window.trace.end() - 5, window.trace.end()),
              (Lines{"<status 2>", "bad line", "Error on line 5", "<status 4>", "<done 10>"}));
    EXPECT_EQ(window.completions[1].command, jrError);
}

TEST_F(EngineLoop, StopSendsTheClosingCommandAndDropsLaterPosts)
{
    templ.Command = ccGeneralCommand;
    templ.CommandText = "70 06 00";
    engine->BuildFrame(&templ);
    window.SetCompletionHandler([&](const testsupport::Completion&, TCmdParams*) { engine->PostJob(jkCommand, &templ); });
    engine->PostJob(jkCommand, &templ);
    engine->Stop();
    EXPECT_TRUE(engine->Finished());
    ASSERT_EQ(window.completions.size(), 1u);
    EXPECT_EQ(window.trace.back(), "<done 0>");
    ASSERT_EQ(board.ReceivedFrames().size(), 1u);
    EXPECT_EQ(board.ReceivedFrames()[0].bytes, (Bytes{0x02, 0x05, 0x70, 0x06, 0x00, 0x73, 0x03}));
}

}  // namespace
