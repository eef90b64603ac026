// The mutual-exclusion lock.
#include <mutex>

#include "SyncObjs.h"

// Recursive, like the platform's critical section: the holder may take it again.
struct TCriticalSection::State {
    std::recursive_mutex mutex;
};

TCriticalSection::TCriticalSection() : state_(std::make_unique<State>()) {}

TCriticalSection::~TCriticalSection() = default;

void TCriticalSection::Acquire()
{
    state_->mutex.lock();
}

void TCriticalSection::Release()
{
    state_->mutex.unlock();
}
