// Reply frames as the reader builds them, for the engine's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "Commonroutines.h"

namespace replyframes {

using Bytes = std::vector<std::uint8_t>;

// STX LEN TYPE STATUS payload CHK ETX with a right checksum.
inline Bytes Reply(std::uint8_t type, std::uint8_t status, const Bytes& payload = {})
{
    Bytes frame = {0x02, 0x00, type, status};
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame[1] = static_cast<std::uint8_t>(frame.size());
    frame.push_back(XorChecksum(frame.data() + 1, static_cast<std::uint8_t>(frame.size())));
    frame.push_back(0x03);
    return frame;
}

// An error reply (STATUS 0x0E) with its error code and the CRC-16/X-25 over bytes 4 and 5.
inline Bytes ErrorReply(std::uint8_t type, std::uint8_t code, bool rightCrc = true)
{
    const Bytes covered = {0x00, code};
    std::uint16_t crc = Crc16X25(covered.data(), 2);
    if (!rightCrc) crc ^= 0x0101;
    return Reply(type, 0x0E, {0x00, code, static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)});
}

}  // namespace replyframes
