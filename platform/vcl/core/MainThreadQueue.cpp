// Handing calls to the main thread: Synchronize, CheckSynchronize and the main thread's identity.
#include "MainThreadQueue.h"

#include <thread>
#include <utility>

#include "Classes.h"

namespace {

// Set during static initialisation, which runs on the thread that starts the program.
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};

}  // namespace

MainThreadQueue& MainThreadQueue::Instance()
{
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::RunOnMainThread(const std::function<void()>& call)
{
    // The request lives in this frame and the queue holds only its address, which stays valid
    // because this call returns only once the main thread marks it done.
    Request request{&call, false, nullptr};
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(&request);
        // Called outside the lock, so the hook never runs while mutex_ is held.
        wake = wakeHook_;
    }
    changed_.notify_all();
    if (wake) wake();

    std::unique_lock lock(mutex_);
    // done is set under mutex_ by RunPending, so this wait cannot miss it.
    changed_.wait(lock, [&] { return request.done; });
    if (request.error) std::rethrow_exception(request.error);
}

bool MainThreadQueue::RunPending()
{
    bool ran = false;
    for (;;) {
        Request* request;
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return ran;
            request = pending_.front();
            // The lock is dropped while the call runs, so workers can queue more meanwhile; the
            // loop serves those too before returning.
            pending_.pop_front();
        }
        // Anything the call raises belongs to the thread that asked for it.
        std::exception_ptr error;
        try {
            (*request->call)();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            request->error = std::move(error);  // the asking thread alone holds it now
            request->done = true;
        }
        // After this the asking worker may return and its request is gone, so the loop never
        // touches it again.
        changed_.notify_all();
        ran = true;
    }
}

bool MainThreadQueue::WaitForPending(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // Returns the predicate, so a call pending at time-out still gives true.
    return changed_.wait_for(lock, timeout, [this] { return !pending_.empty(); });
}

void MainThreadQueue::SetFinished(std::atomic<bool>& finished)
{
    {
        std::lock_guard lock(mutex_);
        // Written under mutex_ although atomic, so a waiter between its check of the flag and its
        // wait cannot miss the notify.
        finished = true;
    }
    changed_.notify_all();
}

void MainThreadQueue::WaitUntilFinished(const std::atomic<bool>& finished, bool serve)
{
    std::unique_lock lock(mutex_);
    while (!finished) {
        if (serve && !pending_.empty()) {
            // RunPending takes mutex_ itself and std::mutex is not recursive, so the lock is
            // released around it.
            lock.unlock();
            RunPending();
            lock.lock();
        } else {
            changed_.wait(lock);
        }
    }
}

void MainThreadQueue::SetWakeHook(std::function<void()> hook)
{
    std::lock_guard lock(mutex_);
    wakeHook_ = std::move(hook);
}

bool CheckSynchronize(int timeoutMs)
{
    if (!IsMainThread())
        throw Exception("CheckSynchronize called on a thread that is not the main thread");
    MainThreadQueue& queue = MainThreadQueue::Instance();
    // A zero or negative time-out skips waiting and only runs what is already pending.
    if (timeoutMs > 0) queue.WaitForPending(std::chrono::milliseconds(timeoutMs));
    return queue.RunPending();
}

void SetMainThreadToCurrent()
{
    mainThreadId = std::this_thread::get_id();
}

bool IsMainThread()
{
    return std::this_thread::get_id() == mainThreadId.load();
}

void SetWakeMainThreadHook(std::function<void()> hook)
{
    MainThreadQueue::Instance().SetWakeHook(std::move(hook));
}
