// Replies whose timing is the point: paced at 38400 baud, and sent in pieces with pauses.
#include "PortClient.h"
#include "SimulatedBoard.h"

#include <gtest/gtest.h>

namespace boardsim {
namespace {

using namespace std::chrono_literals;

const Bytes versionRequest{0x02, 0x03, 0xFD, 0xFE, 0x03};

Clock::duration Spread(const std::vector<ReceivedByte>& bytes) { return bytes.back().at - bytes.front().at; }

TEST(BoardTiming, PacedReplyTakesTheTimeOfTheLine) {
    SimulatedBoard board;
    test::PortClient port(board.DevicePath());
    board.SetPaced(true);
    port.Write(versionRequest);
    const auto start = Clock::now();
    ASSERT_EQ(port.Read(10).size(), 10u);
    // Ten bytes of ten bits at 38400 baud: at least nine byte times between first and last.
    EXPECT_GE(Clock::now() - start, 9 * 260us);
}

TEST(BoardTiming, PiecesArriveWithThePauseBetweenThem) {
    SimulatedBoard board;
    test::PortClient port(board.DevicePath());
    board.AddFault(Fault::Pieces({4}, 500ms));
    port.Write(versionRequest);
    EXPECT_EQ(port.Read(4).size(), 4u);
    EXPECT_TRUE(port.ReadFor(100ms).empty());
    EXPECT_EQ(port.Read(6).size(), 6u);
}

TEST(BoardTiming, RecordsArrivalTimes) {
    SimulatedBoard board;
    test::PortClient port(board.DevicePath());
    port.Write(versionRequest);
    ASSERT_TRUE(board.WaitForBytes(5, 5s));
    std::this_thread::sleep_for(50ms);
    port.Write(versionRequest);
    ASSERT_TRUE(board.WaitForBytes(10, 5s));
    const std::vector<ReceivedByte> bytes = board.ReceivedBytes();
    EXPECT_GE(Spread(bytes), 50ms);
}

}  // namespace
}  // namespace boardsim
