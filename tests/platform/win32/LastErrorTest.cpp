/*
 * Checks that the last-error value belongs to each thread: a new thread starts at ERROR_SUCCESS,
 * and its SetLastError leaves the main thread's value alone.
 */
#include "Win32.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LastError, IsKeptPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenByNewThread = 1;
    DWORD seenAfterSetting = 0;
    std::thread other([&] {
        seenByNewThread = GetLastError();
        SetLastError(ERROR_INVALID_PARAMETER);
        seenAfterSetting = GetLastError();
    });
    other.join();
    EXPECT_EQ(seenByNewThread, ERROR_SUCCESS);
    EXPECT_EQ(seenAfterSetting, ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

} // namespace
