#include "Readiness.h"

#include <cerrno>
#include <poll.h>

namespace win32 {

Readiness WaitUntilReady(int fd, short events, std::optional<Clock::time_point> deadline)
{
    pollfd watched{fd, events, 0};
    for (;;) {
        timespec timeout{};
        if (deadline) {
            const auto left = *deadline - Clock::now();
            if (left <= Clock::duration::zero())
                return Readiness::TimedOut;
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            timeout.tv_sec = seconds.count();
            timeout.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count();
        }
        const int ready = ppoll(&watched, 1, deadline ? &timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR)
            return Readiness::Failed;
        if (ready <= 0)
            continue; // interrupted or timed out: the deadline is checked again above
        // Bytes still buffered on a hung-up line are read before the hang-up counts.
        if ((watched.revents & events) != 0)
            return Readiness::Ready;
        if ((watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return Readiness::HungUp;
    }
}

} // namespace win32
