// Waiting, without spinning, until a descriptor is ready, its deadline passes or its device
// has gone (hung up).
#pragma once

#include <chrono>
#include <optional>

namespace win32 {

using Clock = std::chrono::steady_clock;

enum class Readiness { Ready, TimedOut, HungUp, Failed };

// `events` is POLLIN or POLLOUT; no deadline waits as long as it takes. Failed leaves errno set.
Readiness WaitUntilReady(int fd, short events, std::optional<Clock::time_point> deadline);

} // namespace win32
