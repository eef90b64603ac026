// The reply frames of the board: STX LEN TYPE STATUS payload CHK ETX.
#pragma once

#include "BoardTypes.h"

namespace boardsim {

// A reply with the given STATUS and payload; LEN and CHK filled in.
Bytes MakeReply(std::uint8_t type, std::uint8_t status, const Bytes& payload = {});

// STATUS 0x0E: the command's TYPE, the error code, then the CRC-16/X-25 of those two bytes,
// low byte first (spoiled when rightCrc is false).
Bytes MakeErrorReply(std::uint8_t type, std::uint8_t code, bool rightCrc = true);

// The 7-byte reply of a read-buffer command when the buffer is empty (LEN 5, Items 0).
Bytes MakeNoDataReply(std::uint8_t type);

// A read-buffer reply carrying one item; `items` counts the buffer's items with this one.
// The data part sits at the ring pointer, which advances past it (modulo 256).
Bytes MakeBufferReply(std::uint8_t type, const BufferItem& item, std::uint8_t items, std::uint8_t& ringPointer);

// Writes CHK (the XOR of LEN up to the byte before CHK) into a frame whose LEN is set.
void SealFrame(Bytes& frame);

}  // namespace boardsim
