/*
 * Computes the board's checksums bit by bit: a plain XOR for a frame's CHK, a reflected CRC for
 * X-25, and one shared non-reflected routine for the two other CRCs, which differ only in
 * polynomial.
 */
#include "Checksums.h"

namespace boardsim {
namespace {

std::uint16_t MsbFirstCrc(const std::uint8_t* data, std::size_t count, std::uint16_t polynomial) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        // The byte is folded into the top eight bits; each shift drops bit 15 and, when it was
        // set, applies the polynomial.
        crc ^= static_cast<std::uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit) {
            const bool top = (crc & 0x8000) != 0;
            crc = static_cast<std::uint16_t>(crc << 1);
            if (top) crc ^= polynomial;
        }
    }
    return crc;
}

}  // namespace

std::uint8_t XorOf(const std::uint8_t* data, std::size_t count) {
    std::uint8_t x = 0;
    // No bytes give 0.
    for (std::size_t i = 0; i < count; ++i) x ^= data[i];
    return x;
}

std::uint16_t CrcX25(const std::uint8_t* data, std::size_t count) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408) : static_cast<std::uint16_t>(crc >> 1);
    }
    return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}

std::uint16_t CrcCms(const std::uint8_t* data, std::size_t count) { return MsbFirstCrc(data, count, 0x8005); }

std::uint16_t CrcUser(const std::uint8_t* data, std::size_t count) { return MsbFirstCrc(data, count, 0x9025); }

}  // namespace boardsim
