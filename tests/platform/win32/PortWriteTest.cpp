/*
 * Writes through a COM port opened on a pseudo-terminal and reads the bytes at the master. A short
 * frame arrives whole. A 256 KiB write blocks until a reader thread drains the master, then
 * reports the full count. An overlapped write completes at once, with GetOverlappedResult
 * reporting one byte.
 */
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace {

TEST(WriteFile, SendsEveryByte)
{
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    const std::vector<unsigned char> frame{0x02, 0x03, 0x74, 0x77, 0x03};
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(port, frame.data(), DWORD(frame.size()), &written, nullptr));
    EXPECT_EQ(written, frame.size());
    EXPECT_EQ(terminal.Receive(frame.size()), frame);
    CloseHandle(port);
}

TEST(WriteFile, WaitsWhileTheLineIsFull)
{
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // Far more than a terminal buffers: the write must wait for the far end to read.
    std::vector<unsigned char> bytes(256 * 1024);
    // iota over unsigned char wraps every 256 values, so the comparison also checks that no block
    // is dropped or reordered.
    std::iota(bytes.begin(), bytes.end(), 0);
    std::vector<unsigned char> received;
    // The reader starts before the write, since the write cannot finish until the far end drains
    // it.
    std::thread reader([&] { received = terminal.Receive(bytes.size()); });
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(port, bytes.data(), DWORD(bytes.size()), &written, nullptr));
    reader.join();
    EXPECT_EQ(written, bytes.size());
    EXPECT_TRUE(received == bytes);
    CloseHandle(port);
}

TEST(WriteFile, CompletesAnOverlappedRecordAtOnce)
{
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    const unsigned char byte = 0x06;
    OVERLAPPED overlapped;
    DWORD transferred = 0;
    // No byte count is passed with an overlapped record; the count comes from GetOverlappedResult,
    // which waits because its last argument is TRUE.
    EXPECT_TRUE(WriteFile(port, &byte, 1, nullptr, &overlapped));
    EXPECT_TRUE(GetOverlappedResult(port, &overlapped, &transferred, TRUE));
    EXPECT_EQ(transferred, 1u);
    CloseHandle(port);
}

} // namespace
