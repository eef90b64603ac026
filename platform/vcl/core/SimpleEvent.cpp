// The manual-reset event.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "SyncObjs.h"

struct TSimpleEvent::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool signaled = false;
    // Never cleared: after Abandon every wait ends with wrAbandoned, whatever ResetEvent does.
    bool abandoned = false;
};

TSimpleEvent::TSimpleEvent() : state_(std::make_unique<State>()) {}

TSimpleEvent::~TSimpleEvent() = default;

void TSimpleEvent::SetEvent()
{
    {
        // Set under the lock so a waiter between its check and its wait cannot miss the notify.
        std::lock_guard lock(state_->mutex);
        state_->signaled = true;
    }
    state_->changed.notify_all();
}

void TSimpleEvent::ResetEvent()
{
    std::lock_guard lock(state_->mutex);
    state_->signaled = false;
}

void TSimpleEvent::Abandon()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->abandoned = true;
    }
    state_->changed.notify_all();
}

TWaitResult TSimpleEvent::WaitFor(unsigned milliseconds)
{
    try {
        std::unique_lock lock(state_->mutex);
        const auto ready = [this] { return state_->signaled || state_->abandoned; };
        // Any other value is a timed wait; 0 just reports the current state.
        if (milliseconds == kInfinite) {
            state_->changed.wait(lock, ready);
        } else if (!state_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready)) {
            return wrTimeout;
        }
        // An abandoned event reports wrAbandoned even while it is also signaled.
        return state_->abandoned ? wrAbandoned : wrSignaled;
    } catch (const std::system_error&) {
        return wrError;
    }
}
