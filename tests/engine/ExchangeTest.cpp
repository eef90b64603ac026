// Command exchanges against the simulated board: the polled and the single-read exchange,
// the board's faults, the read buffer and a port that vanishes.
#include <gtest/gtest.h>

#include <chrono>

#include "BoardFixture.h"
#include "Faults.h"
#include "ReplyFrames.h"

namespace {

using Lines = std::vector<AnsiString>;
using boardsim::Bytes;
using boardsim::Fault;
using namespace transcript;

const AnsiString SentControl1 = "Sent: |02 05 70 06 00 73 03|";

class Exchanges : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        ConnectQuietly();
    }

    // What the board sends for "70 06 00" under the fault.
    static Bytes FaultyReply(const Fault& fault)
    {
        return boardsim::ApplyFault(fault, boardsim::MakeReply(0x70, 0x00), 0x70).bytes;
    }
};

struct PolledCase {
    const char* name;
    std::optional<Fault> fault;
    Lines after;  // the lines after the sent frame; "@" stands for the received-bytes line
    int result;
    int command;
};

TEST_F(Exchanges, PolledSingleCommand)
{
    const PolledCase cases[] = {
        {"answered", std::nullopt, {"@", "OK"}, exOk, ccGeneralCommand},
        {"error code, right CRC", Fault::Error(18), {"@", "Error (Block is locked)"}, exFailed, jrError},
        {"error code, wrong CRC", Fault::Error(18, false), {"@", "Error CRC error"}, exFailed, jrError},
        {"other status", Fault::Status(0x10), {"@", "Error"}, exFailed, jrError},
        {"other TYPE", Fault::OtherType(0x71), {"@", "Error: Response type differs from expected", "OK"}, exFailed,
         ccGeneralCommand},
        {"bad checksum", Fault::BadChecksum(), {"@", "OK", " Checksum BAD"}, exOk, ccGeneralCommand},
        {"four bytes", Fault::Short(4), {"@", "Error: Response too short", CheckReader, Reestablish}, exFailed,
         jrNoResponse},
        {"silence", Fault::Silent(), {"No response.", "Error: Response too short", CheckReader, Reestablish},
         exFailed, jrNoResponse},
    };
    for (const auto& c : cases) {
        window.Clear();
        board.ClearFaults();
        if (c.fault) board.AddFault(*c.fault);
        Prepare(ccGeneralCommand, "70 06 00");
        EXPECT_EQ(engine->Transact(&job), c.result) << c.name;
        Lines expected = {Separator, "General command", SentControl1};
        for (const AnsiString& line : c.after) {
            expected.push_back(line == "@" ? Received(c.fault ? FaultyReply(*c.fault) : boardsim::MakeReply(0x70, 0))
                                           : line);
        }
        EXPECT_EQ(window.lines, expected) << c.name;
        EXPECT_EQ(job.Command, c.command) << c.name;
    }
}

TEST_F(Exchanges, PollingGivesUpAfterTwelveEmptyPasses)
{
    board.AddFault(Fault::Silent());
    Prepare(ccGeneralCommand, "70 06 00");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine->Transact(&job), exFailed);
    // Twelve one-byte reads of 4 ms each at the least (no upper bound: the machine may be slow).
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(48));
    EXPECT_EQ(job.ReplyCount, 0);
}

TEST_F(Exchanges, PollingEndsAtTheFirstEmptyPassAfterTheReplyBegan)
{
    // Three bytes, then a pause far longer than a pass: the rest is not waited for.
    board.AddFault(Fault::Pieces({3}, std::chrono::milliseconds(400)));
    Prepare(ccGeneralCommand, "70 06 00");
    EXPECT_EQ(engine->Transact(&job), exFailed);
    const Bytes reply = boardsim::MakeReply(0x70, 0x00);
    EXPECT_EQ(window.lines, (Lines{Separator, "General command", SentControl1, Received({reply.begin(), reply.begin() + 3}),
                                   "Error: Response too short", CheckReader, Reestablish}));
    EXPECT_EQ(job.ReplyCount, 3);
}

TEST_F(Exchanges, AReplyInPiecesGivesOneLinePerPiece)
{
    // A pass ends after an empty one-byte read (4 ms); a piece that lands within the next
    // pass's first read (4 ms later) starts a line of its own, and a full 16-byte chunk ends
    // its read at once. The capture-data reply of 22 bytes goes out as 2 + 17 + 3 bytes.
    // The 4 ms window is narrow, so a busy machine may merge or miss pieces: a few tries
    // must show the three lines.
    Bytes payload(16);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i);
    const Bytes reply = boardsim::MakeReply(0xF8, 0x00, payload);
    const Lines pieces = {Received({reply.begin(), reply.begin() + 2}), Received({reply.begin() + 2, reply.begin() + 19}),
                          Received({reply.begin() + 19, reply.end()})};
    bool sawThreeLines = false;
    for (int attempt = 0; attempt < 20 && !sawThreeLines; ++attempt) {
        board.AddFault(Fault::Pieces({2, 17}, std::chrono::microseconds(6000)));
        window.Clear();
        Prepare(ccReaderGetCaptureData);
        const int result = engine->Transact(&job);
        Lines received;
        for (const AnsiString& line : window.lines) {
            if (line.rfind("Received: <", 0) == 0) received.push_back(line);
        }
        if (result == exOk && received == pieces) {
            sawThreeLines = true;
            EXPECT_EQ(job.ReplyCount, static_cast<int>(reply.size()));
        }
    }
    EXPECT_TRUE(sawThreeLines);
}

TEST_F(Exchanges, ReadBufferWithAndWithoutPendingData)
{
    board.QueueItem(boardsim::BufferItem{});
    Prepare(ccReadBuffer);
    EXPECT_EQ(engine->Transact(&job), exOk);
    EXPECT_EQ(job.Command, ccReadBuffer);
    EXPECT_GE(job.ReplyCount, 22);
    EXPECT_EQ(window.lines.back(), "OK");

    window.Clear();
    Prepare(ccReadBuffer);
    EXPECT_EQ(engine->Transact(&job), exNoPendingData);
    EXPECT_EQ(job.Command, jrNoPendingData);
    EXPECT_EQ(window.lines, (Lines{Separator, "Read buffer", "Sent: |02 03 72 71 03|",
                                   Received(boardsim::MakeNoDataReply(0x72)), "No pending data", "OK"}));
}

TEST_F(Exchanges, ReadBufferReplyTooShortForItsLayout)
{
    board.QueueItem(boardsim::BufferItem{});
    board.AddFault(Fault::Short(12));
    Prepare(ccForceReadBuffer);
    EXPECT_EQ(engine->Transact(&job), exFailed);
    EXPECT_EQ(job.Command, jrError);
    EXPECT_EQ(job.ReplyCount, 12);
    EXPECT_NE(std::find(window.lines.begin(), window.lines.end(), "Response too short!"), window.lines.end());
}

struct SingleReadCase {
    const char* name;
    int kindCommand;
    std::optional<Fault> fault;
    int result;
};

TEST_F(Exchanges, SingleReadExchange)
{
    const SingleReadCase cases[] = {
        {"toggle debug", ccToggleDebug, std::nullopt, exOk},
        {"capture data", ccReaderGetCaptureData, std::nullopt, exOk},
        {"nothing received", ccToggleDebug, Fault::Silent(), exNothingReceived},
        {"too short", ccToggleDebug, Fault::Short(3), exFailed},
        {"other TYPE", ccReaderGetCaptureData, Fault::OtherType(0x10), exFailed},
        {"error reply", ccToggleDebug, Fault::Error(2), exFailed},
    };
    for (const auto& c : cases) {
        window.Clear();
        board.ClearFaults();
        board.ClearRecord();
        if (c.fault) board.AddFault(*c.fault);
        Prepare(c.kindCommand);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(engine->SendCommand(&job), c.result) << c.name;
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << c.name;
        ASSERT_GE(window.lines.size(), 4u) << c.name;
        EXPECT_EQ(window.lines[1], CommandName(static_cast<std::uint8_t>(c.kindCommand))) << c.name;
        // One received-bytes line with everything that came, also when nothing came.
        EXPECT_EQ(window.lines[3], Received(Bytes(job.Reply, job.Reply + job.ReplyCount))) << c.name;
        EXPECT_EQ(board.ReceivedFrames().size(), 1u) << c.name;
    }
}

TEST_F(Exchanges, ThePortVanishesMidExchange)
{
    board.AddFault(Fault::Drop());
    Prepare(ccGeneralCommand, "70 06 00");
    EXPECT_EQ(engine->Transact(&job), exFailed);
    ASSERT_EQ(window.lines.size(), 9u);
    EXPECT_EQ(window.lines[3].rfind("Fatal error: Communication is lost - ", 0), 0u);
    EXPECT_EQ(window.lines[4], "");
    EXPECT_EQ(Lines(window.lines.begin() + 5, window.lines.end()),
              (Lines{"No response.", "Error: Response too short", CheckReader, Reestablish}));
    EXPECT_EQ(engine->PortHandle, nullptr);
    EXPECT_EQ(engine->ReadReply(&job, 0), -1);

    // The next exchange finds no port: no health-check lines any more, and it takes as long as
    // a silent line would (the drain's read and twelve passes of 4 ms each at the least), so a
    // page's loop on a lost board cannot spin.
    window.Clear();
    Prepare(ccGeneralCommand, "70 06 00");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine->Transact(&job), exFailed);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(52));
    EXPECT_EQ(window.lines, (Lines{Separator, "General command", SentControl1, "No response.",
                                   "Error: Response too short", CheckReader, Reestablish}));
    window.Clear();
    Prepare(ccGeneralCommand, "70 06 00");
    EXPECT_EQ(engine->SendCommand(&job), exPortFailed);
    EXPECT_EQ(window.lines, (Lines{Separator, "General command", SentControl1}));
}

TEST_F(Exchanges, Control2WarningStandsBeforeTheSeparator)
{
    Prepare(ccGeneralCommand, "76 00 00 00");
    engine->Transact(&job);
    EXPECT_EQ(window.lines[0], "Warning: CONTROL2 tracking possibly lost.");
    EXPECT_EQ(window.lines[1], Separator);

    window.Clear();
    Prepare(ccGeneralCommand, "76 00");  // a frame of 6 bytes
    engine->Transact(&job);
    EXPECT_EQ(window.lines[0], Separator);
}

TEST_F(Exchanges, DrainingDropsWhatThePortHolds)
{
    // The reply to a frame written without reading stays pending on the port.
    Prepare(ccReaderVersion);
    engine->Send(job.Frame, static_cast<std::uint8_t>(job.FrameLength));
    ASSERT_TRUE(window.WaitUntil([&] {
        COMSTAT status;
        DWORD errors = 0;
        return ClearCommError(engine->PortHandle, &errors, &status) && status.cbInQue >= 10;
    }));
    job.ReplyLength = 7;
    engine->FlushInput(&job);
    EXPECT_EQ(job.ReplyCount, 0);
    EXPECT_EQ(job.ReplyLength, 0);
    EXPECT_EQ(engine->ReadReply(&job, 5), 5);  // nothing left: the start position comes back
    EXPECT_EQ(job.ReplyCount, 5);
    EXPECT_TRUE(window.lines.empty());
}

}  // namespace
