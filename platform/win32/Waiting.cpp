/*
 * Implements Win32 events as a flag guarded by a mutex and a condition variable. SetEvent raises
 * the flag and wakes all waiters; WaitForSingleObject blocks on the flag and clears it after a
 * wait when the event resets itself.
 */
#include "ErrorCodes.h"
#include "KernelObject.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class Event final : public win32::KernelObject {
public:
    Event(bool manualReset, bool signaled) : manualReset_(manualReset), signaled_(signaled) {}

    void Set()
    {
        {
            std::lock_guard lock(mutex_);
            signaled_ = true;
        }
        // Notifying after the lock is released lets woken waiters take the mutex at once.
        changed_.notify_all();
    }

    DWORD Wait(DWORD milliseconds)
    {
        std::unique_lock lock(mutex_);
        const auto isSignaled = [this] { return signaled_; };
        // INFINITE equals MAXDWORD, so it never reaches wait_for as a time.
        if (milliseconds == INFINITE)
            changed_.wait(lock, isSignaled);
        else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), isSignaled))
            return WAIT_TIMEOUT;
        // The first waiter to retake the mutex clears an auto-reset event, so of several woken
        // waiters only one returns WAIT_OBJECT_0 per Set; the others wait on.
        if (!manualReset_)
            signaled_ = false;
        return WAIT_OBJECT_0;
    }

private:
    const bool manualReset_;
    bool signaled_;
    std::mutex mutex_;
    std::condition_variable changed_;
};

} // namespace

// Events are unnamed here: `name` is not looked at.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR)
{
    return win32::ToHandle(new Event(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event)
{
    auto* object = win32::FromHandle<Event>(event);
    if (object == nullptr)
        return FALSE;
    object->Set();
    return TRUE;
}

// Only events can be waited for.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    auto* object = win32::FromHandle<Event>(handle);
    if (object == nullptr)
        return WAIT_FAILED;
    return object->Wait(milliseconds);
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
