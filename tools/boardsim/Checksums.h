// The board's own checksums. The board is a test oracle for the application's frame and CRC
// code, so it computes them independently, written plainly from their definitions, instead of
// sharing the application's routines (a shared mistake would then go unnoticed).
#pragma once

#include <cstddef>
#include <cstdint>

namespace boardsim {

// XOR of the bytes: a frame's CHK is the XOR of its bytes from LEN up to the one before CHK.
std::uint8_t XorOf(const std::uint8_t* data, std::size_t count);

// CRC-16/X-25: reflected polynomial 0x1021, initial 0xFFFF, final XOR 0xFFFF.
std::uint16_t CrcX25(const std::uint8_t* data, std::size_t count);

// CRC-16/CMS: polynomial 0x8005, initial 0xFFFF, not reflected, no final XOR (the UID CRC).
std::uint16_t CrcCms(const std::uint8_t* data, std::size_t count);

// Polynomial 0x9025, initial 0xFFFF, not reflected, no final XOR (the user-data CRC).
std::uint16_t CrcUser(const std::uint8_t* data, std::size_t count);

}  // namespace boardsim
