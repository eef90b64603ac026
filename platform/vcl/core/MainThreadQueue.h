// The calls that worker threads hand to the main thread, and the one condition the main thread
// sleeps on while it waits for a thread: signalled both when a call becomes pending and when a
// thread finishes, so a waiting main thread serves calls without polling.
// Used by TThread and CheckSynchronize only.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    // Worker side: queues the call, wakes the main thread and blocks until the call has run
    // there; raises again what the call raised.
    void RunOnMainThread(const std::function<void()>& call);
    // Main-thread side: runs the pending calls in order, also those queued meanwhile.
    bool RunPending();
    // Waits up to the time for a call to be pending; true when one is.
    bool WaitForPending(std::chrono::milliseconds timeout);

    // Sets the flag and wakes whoever waits for it.
    void SetFinished(std::atomic<bool>& finished);
    // Blocks until the flag is set; when `serve` is true, runs pending calls meanwhile.
    void WaitUntilFinished(const std::atomic<bool>& finished, bool serve);

    void SetWakeHook(std::function<void()> hook);

private:
    struct Request {
        const std::function<void()>* call;
        bool done = false;
        std::exception_ptr error;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request*> pending_;
    std::function<void()> wakeHook_;
};
