/*
 * Chooses and applies reply faults: Take picks the first queued fault that applies to a command
 * TYPE, and ApplyFault turns the healthy reply into what the board actually sends.
 */
#include "Faults.h"

#include "ReplyFrames.h"

#include <algorithm>

namespace boardsim {

std::optional<Fault> FaultList::Take(std::uint8_t type) {
    const auto it = std::find_if(faults_.begin(), faults_.end(),
                                 [type](const Fault& f) { return !f.forType || *f.forType == type; });
    if (it == faults_.end()) return std::nullopt;
    Fault fault = *it;
    // A persistent fault stays queued and keeps matching each later command it applies to.
    if (!fault.persistent) faults_.erase(it);
    return fault;
}

Outgoing ApplyFault(const Fault& fault, Bytes reply, std::uint8_t type) {
    Outgoing out;
    switch (fault.kind) {
    // Silent leaves the Outgoing empty, so nothing is sent.
    case FaultKind::Silent:
        break;
    case FaultKind::ShortReply:
        // A length beyond the reply sends it whole.
        reply.resize(std::min(fault.shortLength, reply.size()));
        out.bytes = std::move(reply);
        break;
    case FaultKind::OtherType:
        reply[2] = fault.value;
        SealFrame(reply);
        out.bytes = std::move(reply);
        break;
    case FaultKind::BadChecksum:
        // CHK sits at index LEN; flipping all eight bits makes it differ from the right value.
        reply[reply[1]] ^= 0xFF;
        out.bytes = std::move(reply);
        break;
    case FaultKind::ErrorReply:
        // The healthy reply is discarded and an error reply is built from the command TYPE.
        out.bytes = MakeErrorReply(type, fault.value, fault.rightCrc);
        break;
    case FaultKind::OtherStatus:
        // STATUS is byte 3 of the reply.
        reply[3] = fault.value;
        SealFrame(reply);
        out.bytes = std::move(reply);
        break;
    case FaultKind::InPieces:
        out.bytes = std::move(reply);
        out.pieces = fault.pieces;
        out.pause = fault.pause;
        break;
    case FaultKind::DropLine:
        out.dropLine = true;
        break;
    case FaultKind::Replace:
        out.bytes = fault.bytes;
        break;
    }
    return out;
}

}  // namespace boardsim
