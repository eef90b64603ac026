// An in-memory serial layer in place of platform/win32: every port opens, writes go to a
// responder that plays the board, reads take what it answered, and nothing waits. Whole
// script sections then run in microseconds, without a pseudo-terminal.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace fakeserial {

using Bytes = std::vector<std::uint8_t>;
// Given the bytes of one write, returns the bytes the board sends back.
using Responder = std::function<Bytes(const Bytes& written)>;

// A reply frame to a command: STX, LEN, the command's TYPE, STATUS, payload, XOR, ETX.
Bytes ReplyFrame(std::uint8_t type, std::uint8_t status, const Bytes& payload = {});
// The board's usual answer: a command frame gets STATUS 0x00 with its TYPE; a read-buffer
// command the 7-byte reply "no pending data"; other writes nothing.
Bytes GenericReply(const Bytes& written);

// Drops all writes and pending input; the responder becomes GenericReply.
void Reset();
void SetResponder(Responder responder);
// Every write since the last Reset, in order.
const std::vector<Bytes>& Writes();
// From now on every write reports that it is still pending and never finishes.
void SetWritesPending();
// Whether someone waited without a time limit for an event that nothing sets: a real port
// would have hung there for good.
bool WaitedForever();

} // namespace fakeserial
