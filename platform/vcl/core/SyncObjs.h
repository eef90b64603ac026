// Events and locks.
#pragma once

#include <memory>

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// A manual-reset event: SetEvent wakes every waiter until ResetEvent.
// The event must outlive its waiters; Abandon releases them before it goes.
class TSimpleEvent {
public:
    // A time-out that never runs out (the platform's INFINITE).
    static constexpr unsigned kInfinite = 0xFFFFFFFFu;

    TSimpleEvent();
    ~TSimpleEvent();
    void SetEvent();
    void ResetEvent();
    // wrSignaled when the event is set (at once or within the time), wrTimeout when the time
    // ran out, wrAbandoned once Abandon was called, wrError when the system wait failed.
    TWaitResult WaitFor(unsigned milliseconds);
    // Wakes current and later waiters with wrAbandoned (the event is going away).
    void Abandon();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A mutual-exclusion lock. Like the platform's critical section it is recursive: the thread
// that holds it may acquire it again and releases it as often.
class TCriticalSection {
public:
    TCriticalSection();
    ~TCriticalSection();
    void Acquire();
    void Release();
    void Enter() { Acquire(); }
    void Leave() { Release(); }

private:
    struct State;
    std::unique_ptr<State> state_;
};
