/*
 * Checks that ReadFile on a port opened over a PseudoTerminal ends when its COMMTIMEOUTS say it
 * should. Each table row sets the timeouts, queues a number of bytes on the terminal side, reads
 * synchronously through Read, and bounds both the byte count and the elapsed time. Two further
 * tests feed bytes from a second thread while the read is blocked.
 */
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Margins are generous: a loaded machine may wake a read late, never early.
constexpr milliseconds lateness{250};

// Outcome of one ReadFile: its result, the bytes it reported and how long the call took.
struct TimedRead {
    BOOL ok;
    DWORD count;
    milliseconds elapsed;
};

// Times only the ReadFile call, which is synchronous because no OVERLAPPED is passed; toRead must
// not exceed the 64-byte buffer, and the table reads at most 16.
TimedRead Read(HANDLE port, DWORD toRead)
{
    unsigned char buffer[64] = {};
    DWORD count = 0;
    const auto start = Clock::now();
    const BOOL ok = ReadFile(port, buffer, toRead, &count, nullptr);
    return {ok, count, std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
}

struct TimeoutCase {
    const char* what;
    // Fields in COMMTIMEOUTS order: interval, total multiplier, total constant, then the two write
    // values, which these reads do not use.
    COMMTIMEOUTS timeouts;
    DWORD waiting; // bytes sent before the read
    DWORD toRead;
    DWORD expectedCount;
    milliseconds atLeast;
    milliseconds atMost;
};

class ReadTimeouts : public testing::TestWithParam<TimeoutCase> {};

TEST_P(ReadTimeouts, EndTheReadWhenTheyShould)
{
    const TimeoutCase& c = GetParam();
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // A copy, since SetCommTimeouts takes a non-const pointer.
    COMMTIMEOUTS timeouts = c.timeouts;
    ASSERT_TRUE(SetCommTimeouts(port, &timeouts));
    // Queues the bytes before the read starts; the fill value is arbitrary, and a waiting count of
    // zero sends an empty vector.
    terminal.Send(std::vector<unsigned char>(c.waiting, 0x5A));

    const TimedRead read = Read(port, c.toRead);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.count, c.expectedCount);
    EXPECT_GE(read.elapsed, c.atLeast);
    EXPECT_LE(read.elapsed, c.atMost);
    CloseHandle(port);
}

// With interval 0 the read ends at multiplier × toRead + constant, so 4 × 16 + 1 = 65 ms in the
// bootloader row. A MAXDWORD interval with zero totals returns at once with what is queued; adding
// a MAXDWORD multiplier waits up to the constant for a first byte, 40 ms in the last row.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTimeouts,
    testing::Values(
        TimeoutCase{"silent one byte", {0, 4, 0, 0, 0}, 0, 1, 0, milliseconds(4), milliseconds(4) + lateness},
        TimeoutCase{"silent sixteen", {0, 4, 0, 0, 0}, 0, 16, 0, milliseconds(64), milliseconds(64) + lateness},
        TimeoutCase{"bootloader constant", {0, 4, 1, 0, 0}, 0, 16, 0, milliseconds(65), milliseconds(65) + lateness},
        TimeoutCase{"all there", {0, 4, 2000, 0, 0}, 16, 16, 16, milliseconds(0), lateness},
        TimeoutCase{"part there", {0, 4, 0, 0, 0}, 3, 16, 3, milliseconds(64), milliseconds(64) + lateness},
        TimeoutCase{"gap after bytes", {30, 0, 2000, 0, 0}, 2, 10, 2, milliseconds(30), milliseconds(30) + lateness},
        TimeoutCase{"take what is there", {MAXDWORD, 0, 0, 0, 0}, 2, 10, 2, milliseconds(0), lateness},
        TimeoutCase{"nothing there", {MAXDWORD, 0, 0, 0, 0}, 0, 10, 0, milliseconds(0), lateness},
        TimeoutCase{"first bytes", {MAXDWORD, MAXDWORD, 2000, 0, 0}, 2, 10, 2, milliseconds(0), lateness},
        TimeoutCase{"no first byte", {MAXDWORD, MAXDWORD, 40, 0, 0}, 0, 10, 0, milliseconds(40), milliseconds(40) + lateness}),
    [](const testing::TestParamInfo<TimeoutCase>& info) {
        // Test names may hold only letters, digits and underscores, so spaces become underscores.
        std::string name = info.param.what;
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        return name;
    });

TEST(ReadFile, WithoutTimeoutsWaitsForAllBytes)
{
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal, 0, 0);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // The second pair comes 30 ms after the first, so a read that returned on the first bytes
    // would report 2.
    std::thread sender([&terminal] {
        terminal.Send({1, 2});
        Sleep(30);
        terminal.Send({3, 4});
    });
    unsigned char buffer[4] = {};
    DWORD count = 0;
    EXPECT_TRUE(ReadFile(port, buffer, 4, &count, nullptr));
    // Joined before the checks and before terminal, which the thread holds by reference, is
    // destroyed.
    sender.join();
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 4), (std::vector<unsigned char>{1, 2, 3, 4}));
    CloseHandle(port);
}

TEST(ReadFile, ReturnsAsSoonAsTheBytesArrive)
{
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal, 4, 5000);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // Sends after the read has begun; the check below shows the read ends on the three bytes
    // rather than at the limit.
    std::thread sender([&terminal] {
        Sleep(20);
        terminal.Send({7, 8, 9});
    });
    const TimedRead read = Read(port, 3);
    sender.join();
    EXPECT_EQ(read.count, 3u);
    EXPECT_LT(read.elapsed, milliseconds(2500)); // far below the 5 s limit
    CloseHandle(port);
}

} // namespace
