#include "ReadDeadline.h"

#include <algorithm>

namespace win32 {

ReadDeadline::ReadDeadline(const COMMTIMEOUTS& timeouts, DWORD toRead, Clock::time_point start)
{
    using std::chrono::milliseconds;
    const DWORD interval = timeouts.ReadIntervalTimeout;
    const DWORD multiplier = timeouts.ReadTotalTimeoutMultiplier;
    const DWORD constant = timeouts.ReadTotalTimeoutConstant;
    if (interval == MAXDWORD && multiplier == 0 && constant == 0) {
        total_ = start; // take what is there and return at once
    } else if (interval == MAXDWORD && multiplier == MAXDWORD && constant != MAXDWORD) {
        total_ = start + milliseconds(constant); // wait for the first bytes, at most the constant
        endsOnFirstBytes_ = true;
    } else {
        // All zero: no limit. The product is taken in 64 bits, so it cannot wrap.
        if (multiplier != 0 || constant != 0)
            total_ = start + milliseconds(std::uint64_t(multiplier) * toRead + constant);
        if (interval != 0)
            interval_ = milliseconds(interval);
    }
}

std::optional<Clock::time_point> ReadDeadline::Next() const
{
    if (!interval_ || !lastByte_)
        return total_;
    const Clock::time_point gapEnd = *lastByte_ + *interval_;
    return total_ ? std::min(*total_, gapEnd) : gapEnd;
}

bool ReadDeadline::ByteArrived(DWORD received, Clock::time_point now)
{
    lastByte_ = now;
    return endsOnFirstBytes_ && received > 0;
}

} // namespace win32
