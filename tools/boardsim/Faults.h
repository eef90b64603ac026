// The board's fault switches: which fault a reply takes, and what it makes of the reply.
#pragma once

#include "BoardTypes.h"

#include <optional>
#include <utility>

namespace boardsim {

// What the board sends back for one command: bytes, maybe in pieces, or a dropped line.
struct Outgoing {
    Bytes bytes;
    std::vector<std::size_t> pieces;     // sizes of the first pieces; the rest goes last
    std::chrono::microseconds pause{0};  // after each piece
    bool dropLine = false;
};

// A reply sent whole, as it is.
inline Outgoing Plain(Bytes bytes) {
    Outgoing out;
    out.bytes = std::move(bytes);
    return out;
}

class FaultList {
public:
    void Add(const Fault& fault) { faults_.push_back(fault); }
    void Clear() { faults_.clear(); }
    // The first fault for a reply to a command of this TYPE; a one-shot fault is used up.
    std::optional<Fault> Take(std::uint8_t type);

private:
    std::vector<Fault> faults_;
};

// What the fault makes of the healthy reply to a command of this TYPE.
Outgoing ApplyFault(const Fault& fault, Bytes reply, std::uint8_t type);

}  // namespace boardsim
