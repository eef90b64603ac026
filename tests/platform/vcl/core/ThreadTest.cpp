/*
 * Tests TThread's life cycle and how Synchronize hands calls to the main thread. BodyThread runs a
 * test lambda as Execute. A worker's Synchronize call is served on the main thread in one of two
 * ways: by CheckSynchronize, which PumpUntil runs after the wake hook signals an event, or by the
 * main thread while it blocks in WaitFor. The cases cover per-worker ordering, calls made on the
 * main thread, time-outs, termination, where exceptions end up, and misuse of the life cycle. The
 * wake hook is process-wide, so the test that installs it clears it before returning.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Classes.h"
#include "SyncObjs.h"

namespace {

// A thread whose Execute is the given body; created running unless asked otherwise.
class BodyThread : public TThread {
public:
    // Start is called here, after body_ has been built in the member list, so Execute can never
    // run against an empty body; createSuspended leaves starting to the test, or never starts the
    // thread at all.
    explicit BodyThread(std::function<void(BodyThread&)> body, bool createSuspended = false)
        : TThread(createSuspended), body_(std::move(body))
    {
        if (!createSuspended) Start();
    }
    // Terminate lets a body that loops on Terminated() stop, and WaitFor joins the thread before
    // body_ and the test locals it captures are destroyed; on a never-started thread WaitFor
    // returns at once.
    ~BodyThread() override
    {
        Terminate();
        WaitFor();
    }
    using TThread::Synchronize;

protected:
    // The body receives the thread itself so it can call Synchronize and Terminated on it.
    void Execute() override { body_(*this); }

private:
    std::function<void(BodyThread&)> body_;
};

// Runs each call the wake hook announces, the way a GUI event loop would, until done() holds.
void PumpUntil(TSimpleEvent& woken, const std::function<bool()>& done)
{
    while (!done()) {
        // The 60 s bound turns a lost wake-up into a failure instead of a hang; resetting before
        // CheckSynchronize means a call queued during serving sets the event again and is picked
        // up on the next pass.
        ASSERT_EQ(woken.WaitFor(60000), wrSignaled);
        woken.ResetEvent();
        CheckSynchronize();
    }
}

TEST(Thread, SynchronizeRunsCallsOnTheMainThreadInOrder)
{
    constexpr int kWorkers = 4, kCalls = 50;
    TSimpleEvent woken;
    // Each call a worker queues signals the event that PumpUntil waits on.
    SetWakeMainThreadHook([&] { woken.SetEvent(); });
    std::vector<std::vector<int>> seen(kWorkers);
    // served is a plain int because it is changed only inside synchronized calls, on the main
    // thread; offMain is atomic because a misrouted call would change it from a worker.
    int served = 0;
    std::atomic<int> offMain = 0;
    std::vector<std::unique_ptr<BodyThread>> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.push_back(std::make_unique<BodyThread>([&, w](BodyThread& self) {
            for (int i = 0; i < kCalls; ++i) {
                self.Synchronize([&, w, i] {
                    if (!IsMainThread()) ++offMain;
                    seen[w].push_back(i);
                    ++served;
                });
            }
        }));
    }
    // 4 workers × 50 calls = 200 served calls before the pump stops.
    PumpUntil(woken, [&] { return served == kWorkers * kCalls; });
    for (auto& worker : workers) worker->WaitFor();
    SetWakeMainThreadHook(nullptr);

    EXPECT_EQ(offMain, 0);
    std::vector<int> inOrder;
    for (int i = 0; i < kCalls; ++i) inOrder.push_back(i);
    // Each worker's calls must arrive as 0..49 in the order it made them; how the four workers
    // interleave is not checked.
    for (const auto& calls : seen) EXPECT_EQ(calls, inOrder);
}

TEST(Thread, SynchronizeOnTheMainThreadRunsAtOnce)
{
    // Synchronize on the main thread runs the call inline, so nothing is queued and the
    // CheckSynchronize below finds nothing to run.
    BodyThread neverStarted([](BodyThread&) {}, true);
    bool ran = false;
    neverStarted.Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(CheckSynchronize());
}

TEST(Thread, CheckSynchronizeWithATimeOutWaitsForTheNextCall)
{
    EXPECT_FALSE(CheckSynchronize(10));  // nothing pending: waits, then runs nothing
    TSimpleEvent go;
    bool ran = false;
    BodyThread worker([&](BodyThread& self) {
        // go holds the worker back until the main thread has passed the empty-queue check above.
        go.WaitFor(TSimpleEvent::kInfinite);
        self.Synchronize([&] { ran = true; });
    });
    go.SetEvent();
    EXPECT_TRUE(CheckSynchronize(60000));
    EXPECT_TRUE(ran);
    worker.WaitFor();
}

TEST(Thread, WaitForOnTheMainThreadServesAWorkerThatKeepsSynchronizing)
{
    int calls = 0;
    BodyThread worker([&](BodyThread& self) {
        for (int i = 0; i < 1000; ++i) self.Synchronize([&] { ++calls; });
    });
    // No wake hook is installed here, so only WaitFor serving calls on the main thread lets each
    // of the 1000 Synchronize calls return.
    worker.WaitFor();
    EXPECT_EQ(calls, 1000);
    EXPECT_TRUE(worker.Finished());
}

TEST(Thread, TerminateEndsAWorkerThatSynchronizesUntilAskedToEnd)
{
    std::atomic<int> calls = 0;
    BodyThread worker([&](BodyThread& self) {
        while (!self.Terminated()) self.Synchronize([&] { ++calls; });
    });
    // Terminate only sets the flag; the call the worker is blocked on still has to be served,
    // which WaitFor does, and after that no call is left pending.
    worker.Terminate();
    worker.WaitFor();
    EXPECT_TRUE(worker.Finished());
    EXPECT_FALSE(CheckSynchronize());
}

TEST(Thread, AnExceptionFromExecuteIsKeptAndTheThreadFinishes)
{
    // The exception that escapes Execute is kept as an exception_ptr in FatalException, which is
    // read here after WaitFor.
    BodyThread worker([](BodyThread&) { throw std::runtime_error("port vanished"); });
    worker.WaitFor();
    ASSERT_TRUE(worker.FatalException());
    try {
        std::rethrow_exception(worker.FatalException());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "port vanished");
    }
}

TEST(Thread, AnExceptionFromASynchronizedCallIsRaisedInTheWorker)
{
    std::string caught;
    BodyThread worker([&](BodyThread& self) {
        try {
            // The exception is thrown on the main thread while the call is served and is raised
            // again from Synchronize in the worker, so the worker catches it and FatalException
            // stays empty.
            self.Synchronize([] { throw Exception("script file unreadable"); });
        } catch (const Exception& e) {
            caught = e.Message();
        }
    });
    worker.WaitFor();
    EXPECT_EQ(caught, "script file unreadable");
    EXPECT_FALSE(worker.FatalException());
}

TEST(Thread, LifeCycleMisuseRaises)
{
    BodyThread suspended([](BodyThread&) {}, true);
    suspended.WaitFor();  // never started: nothing to wait for
    EXPECT_FALSE(suspended.Finished());
    suspended.Start();
    // A second Start on a running or finished thread raises Exception.
    EXPECT_THROW(suspended.Start(), Exception);
    suspended.WaitFor();
    EXPECT_TRUE(suspended.Finished());

    bool selfWaitRaised = false;
    BodyThread selfWaiter([&](BodyThread& self) {
        try {
            // A thread waiting for itself raises instead of blocking forever.
            self.WaitFor();
        } catch (const Exception&) {
            selfWaitRaised = true;
        }
    });
    selfWaiter.WaitFor();
    EXPECT_TRUE(selfWaitRaised);

    bool offMainRaised = false;
    // CheckSynchronize from any thread other than the main one raises.
    std::thread([&] {
        try {
            CheckSynchronize();
        } catch (const Exception&) {
            offMainRaised = true;
        }
    }).join();
    EXPECT_TRUE(offMainRaised);
}

TEST(Thread, WaitForOnAnotherThreadDoesNotServeCalls)
{
    std::atomic<bool> served = false;
    BodyThread worker([&](BodyThread& self) { self.Synchronize([&] { served = true; }); });
    // This WaitFor runs off the main thread, and only main-thread waits serve calls, so the
    // worker's call is still pending after 50 ms.
    std::thread waiter([&] { worker.WaitFor(); });
    TSimpleEvent never;
    EXPECT_EQ(never.WaitFor(50), wrTimeout);  // give the waiter time to serve, wrongly
    EXPECT_FALSE(served);
    worker.WaitFor();  // the main thread serves the call
    waiter.join();
    EXPECT_TRUE(served);
}

}  // namespace
