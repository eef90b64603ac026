// When a ReadFile on a serial port ends, by the port's COMMTIMEOUTS.
#pragma once

#include "Readiness.h"
#include "Win32.h"

namespace win32 {

class ReadDeadline {
public:
    ReadDeadline(const COMMTIMEOUTS& timeouts, DWORD toRead, Clock::time_point start);

    // The moment the read ends if no further byte comes; nothing means no limit.
    std::optional<Clock::time_point> Next() const;
    // Bytes came at `now`, `received` in all so far; true when the read ends with them.
    bool ByteArrived(DWORD received, Clock::time_point now);

private:
    std::optional<Clock::time_point> total_;
    std::optional<Clock::duration> interval_;
    std::optional<Clock::time_point> lastByte_;
    bool endsOnFirstBytes_ = false;
};

} // namespace win32
