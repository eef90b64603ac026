// Measures, without asserting, how late a read on a silent line returns after its time-out:
// the median of (actual - asked) over 50 reads, for 1 and 16 bytes.
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double MedianLatenessMs(HANDLE port, DWORD toRead, DWORD askedMs)
{
    constexpr int reads = 50;
    std::vector<double> lateness;
    unsigned char buffer[16];
    DWORD count = 0;
    for (int i = 0; i < reads; ++i) {
        const auto start = Clock::now();
        ReadFile(port, buffer, toRead, &count, nullptr);
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        lateness.push_back(elapsed.count() - askedMs);
    }
    std::nth_element(lateness.begin(), lateness.begin() + reads / 2, lateness.end());
    return lateness[reads / 2];
}

TEST(ReadTimeoutError, MedianOfFiftySilentReads)
{
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    for (const DWORD toRead : {1u, 16u}) {
        const double median = MedianLatenessMs(port, toRead, 4 * toRead);
        std::printf("ReadFile time-out error, n=%u: median %.3f ms after the %u ms asked\n", toRead, median,
                    4 * toRead);
        RecordProperty("median_us_n" + std::to_string(toRead), int(median * 1000));
    }
    CloseHandle(port);
}

} // namespace
