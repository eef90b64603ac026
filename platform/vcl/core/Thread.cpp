// The worker-thread class.
#include <atomic>
#include <mutex>
#include <thread>

#include "Classes.h"
#include "MainThreadQueue.h"

struct TThread::State {
    std::thread thread;
    std::mutex joinLock;          // guards `thread`: Start and WaitFor may run on other threads
    std::atomic<std::thread::id> id;  // the thread's own id, set by the thread as it begins
    std::atomic<bool> started{false};
    std::atomic<bool> terminated{false};
    std::atomic<bool> finished{false};
    std::exception_ptr fatal;     // written before `finished` is set, read after
};

// createSuspended is kept for the class library's signature: the most derived constructor
// decides by calling Start() (see Classes.h).
TThread::TThread(bool /*createSuspended*/) : state_(std::make_unique<State>()) {}

TThread::~TThread()
{
    if (state_->started && !state_->finished) Terminate();
    WaitFor();
}

void TThread::Start()
{
    if (state_->started.exchange(true)) throw Exception("Thread already started");
    std::lock_guard lock(state_->joinLock);  // a WaitFor elsewhere joins only once it is stored
    try {
        state_->thread = std::thread([this] { Run(); });
    } catch (...) {
        state_->started = false;  // no thread: nothing to wait for
        throw;
    }
}

void TThread::Run()
{
    state_->id = std::this_thread::get_id();
    try {
        Execute();
    } catch (...) {
        // An exception must not end the process: keep it for the owner and finish.
        state_->fatal = std::current_exception();
    }
    MainThreadQueue::Instance().SetFinished(state_->finished);
}

void TThread::Terminate()
{
    state_->terminated = true;
}

bool TThread::Terminated() const
{
    return state_->terminated;
}

bool TThread::Finished() const
{
    return state_->finished;
}

std::exception_ptr TThread::FatalException() const
{
    return state_->finished ? state_->fatal : nullptr;
}

void TThread::WaitFor()
{
    if (!state_->started) return;
    if (std::this_thread::get_id() == state_->id.load())
        throw Exception("A thread cannot wait for itself");
    MainThreadQueue::Instance().WaitUntilFinished(state_->finished, IsMainThread());
    std::lock_guard lock(state_->joinLock);
    if (state_->thread.joinable()) state_->thread.join();
}

void TThread::Synchronize(const std::function<void()>& call)
{
    if (IsMainThread()) {
        call();
    } else {
        MainThreadQueue::Instance().RunOnMainThread(call);
    }
}
