/*
 * Checks the event and handle behaviour of the Win32 layer: auto and manual reset, a wait ended
 * from another thread, and refusal of null, invalid and wrong-kind handles.
 */
#include "Win32.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Events, AutoResetEventReleasesOneWait)
{
    // Auto reset, created signaled: the first zero-time wait takes the signal, so the second times
    // out.
    HANDLE event = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Events, ManualResetEventStaysSignaled)
{
    // Manual reset, created unsignaled: after SetEvent every wait succeeds until the event is
    // reset.
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 1), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Events, SetOnAnotherThreadEndsAnEndlessWait)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread setter([event] {
        Sleep(20);
        SetEvent(event);
    });
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    setter.join();
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Handles, NoneAndTheInvalidValueAreRefused)
{
    for (HANDLE handle : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        // Cleared first so the check shows that CloseHandle itself set the error.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

TEST(Handles, AnEventIsNoPortAndAPortCallIsNoWait)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    unsigned char byte = 0;
    DWORD count = 0;
    // An event handed to port calls makes them fail with ERROR_INVALID_HANDLE, and a null handle
    // fails the wait instead of timing out.
    EXPECT_FALSE(ReadFile(event, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ClearCommError(event, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_TRUE(CloseHandle(event));
}

} // namespace
