#include "PseudoTerminal.h"
#include "SystemText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Long enough that a read which missed the break would be seen to wait.
constexpr DWORD longReadConstant = 10000;
constexpr std::chrono::milliseconds prompt{2000};

class PortOnTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        port_ = OpenRawPort(terminal_, 4, longReadConstant);
        ASSERT_NE(port_, INVALID_HANDLE_VALUE);
    }
    void TearDown() override { CloseHandle(port_); }

    // The far end goes now (0 ms), or later while the test waits on the port.
    std::jthread UnplugAfter(DWORD milliseconds)
    {
        if (milliseconds == 0) {
            terminal_.Unplug();
            return {};
        }
        return std::jthread([this, milliseconds] {
            Sleep(milliseconds);
            terminal_.Unplug();
        });
    }

    PseudoTerminal terminal_;
    HANDLE port_ = INVALID_HANDLE_VALUE;
    unsigned char buffer_[16] = {};
};

using HealthCheck = PortOnTerminal;
using BrokenPort = PortOnTerminal;

TEST_F(HealthCheck, AHealthyPortReportsItsInputQueue)
{
    terminal_.Send({1, 2, 3});
    COMSTAT status;
    DWORD errors = 99;
    // The bytes travel through the terminal; wait until they are all queued.
    for (int tries = 0; tries < 400 && status.cbInQue < 3; ++tries) {
        ASSERT_TRUE(ClearCommError(port_, &errors, &status));
        Sleep(5);
    }
    EXPECT_EQ(status.cbInQue, 3u);
    EXPECT_EQ(errors, 0u);
}

TEST_F(HealthCheck, FailsOnceTheFarEndIsGone)
{
    terminal_.Unplug();
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ClearCommError(port_, nullptr, nullptr));
    EXPECT_NE(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(SystemText(GetLastError()).empty());
}

class BrokenPortRead : public PortOnTerminal, public testing::WithParamInterface<DWORD> {};

TEST_P(BrokenPortRead, FailsPromptlyInsteadOfWaiting)
{
    const auto unplugger = UnplugAfter(GetParam());
    DWORD count = 99;
    const auto start = Clock::now();
    EXPECT_FALSE(ReadFile(port_, buffer_, sizeof buffer_, &count, nullptr));
    EXPECT_LT(Clock::now() - start, prompt);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
}

INSTANTIATE_TEST_SUITE_P(Moments, BrokenPortRead, testing::Values(0u, 30u));

// (Bytes still queued when a pseudo-terminal's far end closes are dropped with it, so the
// break comes while the read waits.)
TEST_F(BrokenPort, AReadKeepsTheBytesThatCameBeforeTheBreak)
{
    terminal_.Send({0x02, 0x05});
    {
        const auto unplugger = UnplugAfter(30);
        DWORD count = 0;
        EXPECT_TRUE(ReadFile(port_, buffer_, sizeof buffer_, &count, nullptr));
        EXPECT_EQ(count, 2u);
    }
    EXPECT_FALSE(ReadFile(port_, buffer_, sizeof buffer_, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(BrokenPort, AWriteFails)
{
    terminal_.Unplug();
    const unsigned char byte = 0x06;
    DWORD written = 99;
    EXPECT_FALSE(WriteFile(port_, &byte, 1, &written, nullptr));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(SystemText(GetLastError()).empty());
}

} // namespace
