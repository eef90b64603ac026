// Connecting to the simulated board: the log transcripts of success and failure.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "ReplyFrames.h"

namespace {

using Lines = std::vector<AnsiString>;
using namespace transcript;
using boardsim::Fault;

class Connecting : public BoardFixture {
protected:
    boardsim::Bytes VersionReply() const
    {
        return boardsim::MakeReply(0xFD, 0x00, {0x10, 0x90, 0x35, 0x01});  // 1.0 of 16.12.2026, family 1
    }

    Lines VersionExchange() const
    {
        // The log of one answered version request. The frame's checksum FE is 03 ^ FD.
        return {Separator, "Reader Version", "Sent: |02 03 FD FE 03|", Received(VersionReply()), "Version: 1.0",
                "Family: 1", "Date : 16.12.2026", "OK"};
    }

    // Concatenates the log blocks in order, so an expected transcript reads as its sequence of
    // exchanges.
    static Lines Joined(std::initializer_list<Lines> parts)
    {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // The log of the bootloader skip, which sends the byte 0x06.
    const Lines opening = {Separator, "Skipping bootloader (if any)", "|06 |"};
    // The log of a version request that gets no reply.
    const Lines unanswered = {Separator, "Reader Version", "Sent: |02 03 FD FE 03|", "No response.",
                              "Error: Response too short", CheckReader, Reestablish};
};

TEST_F(Connecting, ConnectJobOnTheRunningEngine)
{
    // The engine runs on its own thread, so the test waits for the connect job's completion before
    // checking.
    engine->Start();
    TCmdParams templ = job;
    templ.Callback = coPortOpened;
    engine->PostJob(jkConnect, &templ);
    ASSERT_TRUE(window.WaitUntil([&] { return !window.completions.empty(); }));
    const Lines expected = Joined({{"<status 2>", "<status 2>"}, opening, VersionExchange(),
                                   {"Reader connected.", "<done 6>"}});
    EXPECT_EQ(window.trace, expected);
    EXPECT_EQ(window.completions[0].connected, 1);
    EXPECT_EQ(window.completions[0].command, ccReaderVersion);

    const auto received = board.ReceivedBytes();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].value, 0x06);
    ASSERT_EQ(board.ReceivedFrames().size(), 1u);
    EXPECT_EQ(board.ReceivedFrames()[0].bytes, (boardsim::Bytes{0x02, 0x03, 0xFD, 0xFE, 0x03}));
    // The version request follows the byte 0x06 after half a second.
    EXPECT_GE(board.ReceivedFrames()[0].at - received[0].at, std::chrono::milliseconds(500));
}

TEST_F(Connecting, FirstRequestUnansweredSecondAnswered)
{
    // Only the first version request goes unanswered, so Connect retries once and succeeds.
    board.AddFault(Fault::Silent().For(0xFD));
    EXPECT_TRUE(engine->Connect(&job));
    EXPECT_EQ(window.lines, Joined({opening, unanswered, VersionExchange(), {"Reader connected."}}));
    EXPECT_EQ(engine->Connected, 1);
    EXPECT_EQ(job.Connected, 1);
}

TEST_F(Connecting, NeitherRequestAnswered)
{
    // Both requests stay unanswered. Connect gives up, closes the port and sets jrNoResponse.
    board.AddFault(Fault::Silent().Always());
    EXPECT_FALSE(engine->Connect(&job));
    EXPECT_EQ(window.lines, Joined({opening, unanswered, unanswered, {"Error: Could not connect to the reader."}}));
    EXPECT_EQ(engine->Connected, 0);
    EXPECT_EQ(job.Connected, 0);
    EXPECT_EQ(job.Command, jrNoResponse);
    EXPECT_EQ(engine->PortHandle, nullptr);
}

TEST_F(Connecting, MissingPortClosesTheOldOneAndSendsNothing)
{
    // Connecting first leaves an open port for the failed Connect to close.
    ConnectQuietly();
    job.PortName = "COM9";  // no link: the port does not exist
    EXPECT_FALSE(engine->Connect(&job));
    ASSERT_EQ(window.lines.size(), 3u);
    // The first line starts with the lost-communication text and has more text after it.
    EXPECT_EQ(window.lines[0].rfind("Fatal error: Communication is lost - ", 0), 0u);
    EXPECT_GT(window.lines[0].size(), AnsiString("Fatal error: Communication is lost - ").size());
    EXPECT_EQ(window.lines[1], "COM9:Fatal error: Communication is lost - ");
    EXPECT_EQ(window.lines[2], "Could not open port.");
    EXPECT_EQ(window.statuses, std::vector<int>{coProcessing});
    EXPECT_EQ(engine->PortHandle, nullptr);
    EXPECT_EQ(engine->Connected, 0);
    EXPECT_EQ(job.Connected, 0);
    // The board received nothing, because no port was opened.
    EXPECT_TRUE(board.ReceivedBytes().empty());
}

}  // namespace
