/*
 * Tests TSimpleEvent. Once set, it stays signalled until ResetEvent, and one SetEvent wakes every
 * waiter. After Abandon it answers wrAbandoned to current and later waits, even if set again, and
 * WaitFor(0) only polls. Also tests that TCriticalSection can be taken again by its holder and
 * keeps the increments of four threads from racing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "SyncObjs.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(SimpleEvent, StaysSetUntilReset)
{
    TSimpleEvent event;
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(TSimpleEvent::kInfinite), wrSignaled);
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
}

TEST(SimpleEvent, TimesOutAfterTheTimeGiven)
{
    TSimpleEvent event;
    const auto start = Clock::now();
    EXPECT_EQ(event.WaitFor(50), wrTimeout);
    // A timeout must not return early. Only the lower bound is checked.
    EXPECT_GE(Clock::now() - start, milliseconds(50));
}

TEST(SimpleEvent, OneSetWakesEveryWaiter)
{
    TSimpleEvent event;
    std::vector<TWaitResult> results(3, wrError);
    std::vector<std::thread> waiters;
    // A thread may start waiting before or after SetEvent. Since the event stays set, both orders
    // give wrSignaled.
    for (auto& result : results)
        waiters.emplace_back([&] { result = event.WaitFor(TSimpleEvent::kInfinite); });
    event.SetEvent();
    for (auto& waiter : waiters) waiter.join();
    EXPECT_EQ(results, std::vector<TWaitResult>(3, wrSignaled));
}

TEST(SimpleEvent, AbandonReleasesWaitersNowAndLater)
{
    TSimpleEvent event;
    TWaitResult during = wrError;
    std::thread waiter([&] { during = event.WaitFor(60000); });
    event.Abandon();
    waiter.join();
    EXPECT_EQ(during, wrAbandoned);
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), wrAbandoned);
}

TEST(CriticalSection, ExcludesOtherThreadsAndMayBeTakenAgainByItsHolder)
{
    TCriticalSection lock;
    lock.Acquire();
    // Enter and Leave pair like Acquire and Release, and taking the lock twice on one thread must
    // not block.
    lock.Enter();  // the holder takes it again
    lock.Leave();
    lock.Release();

    long counter = 0;  // not atomic: only the lock protects it
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                lock.Acquire();
                ++counter;
                lock.Release();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // 4 threads times 10000 makes 40000, reached only if no increment was lost.
    EXPECT_EQ(counter, 40000);
}

}  // namespace
