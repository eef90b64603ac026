// Events and locks.
#pragma once

#include <memory>

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// A manual-reset event: SetEvent wakes every waiter until ResetEvent.
class TSimpleEvent {
public:
    TSimpleEvent();
    ~TSimpleEvent();
    void SetEvent();
    void ResetEvent();
    TWaitResult WaitFor(unsigned milliseconds);
    // Wakes current and later waiters with wrAbandoned (the event is going away).
    void Abandon();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A mutual-exclusion lock.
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
