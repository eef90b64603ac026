/*
 * Builds the board's reply frames. One builder lays out STX, LEN, TYPE, STATUS, payload and ETX
 * and then seals CHK, and the error, empty-buffer and buffer-item replies only assemble payloads
 * for it.
 */
#include "ReplyFrames.h"

#include "Checksums.h"

#include <algorithm>

namespace boardsim {

void SealFrame(Bytes& frame) {
    if (frame.size() < 3) return;
    const std::size_t len = frame[1];
    // LEN is the index of CHK: with an empty payload the frame is 6 bytes, LEN is 4, and CHK at
    // index 4 is the XOR of bytes 1 to 3 (LEN, TYPE, STATUS); a LEN pointing past the frame leaves
    // it untouched.
    if (len < 1 || len >= frame.size()) return;
    frame[len] = XorOf(frame.data() + 1, len - 1);
}

Bytes MakeReply(std::uint8_t type, std::uint8_t status, const Bytes& payload) {
    Bytes frame(payload.size() + 6, 0x00);
    frame[0] = 0x02;
    frame[1] = static_cast<std::uint8_t>(4 + payload.size());
    frame[2] = type;
    frame[3] = status;
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    frame.back() = 0x03;
    SealFrame(frame);
    return frame;
}

Bytes MakeErrorReply(std::uint8_t type, std::uint8_t code, bool rightCrc) {
    Bytes payload{type, code};
    std::uint16_t crc = CrcX25(payload.data(), payload.size());
    // Inverting all 16 bits makes the sent CRC differ from the right one for any two bytes.
    if (!rightCrc) crc ^= 0xFFFF;
    payload.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    payload.push_back(static_cast<std::uint8_t>(crc >> 8));
    return MakeReply(type, 0x0E, payload);
}

Bytes MakeNoDataReply(std::uint8_t type) { return MakeReply(type, 0x00, Bytes{0x00}); }

Bytes MakeBufferReply(std::uint8_t type, const BufferItem& item, std::uint8_t items, std::uint8_t& ringPointer) {
    Bytes dataPart;
    if (item.hasDataPart) {
        // Bit 7 data valid, bit 6 channel Q, bits 3-2 CRCStatus, bits 1-0 the CRCN status; the
        // next two bytes hold TTO in the high nibble and the 10-bit data length.
        dataPart.push_back(static_cast<std::uint8_t>((item.dataValid ? 0x80 : 0) | (item.source == Channel::Q ? 0x40 : 0) |
                                                     ((item.crcStatus & 3) << 2) | (item.crcnStatus & 3)));
        dataPart.push_back(static_cast<std::uint8_t>(((item.tto & 0x0F) << 4) | ((item.dataLength >> 8) & 3)));
        dataPart.push_back(static_cast<std::uint8_t>(item.dataLength & 0xFF));
        // The reader shifts the bits in as they come, so the last data byte is the first of
        // the data text that the application spells.
        dataPart.insert(dataPart.end(), item.data.rbegin(), item.data.rend());
    }
    const std::uint8_t start = ringPointer;
    // Wraps modulo 256: a pointer at 250 with 3 header bytes and 8 data bytes ends at 5; an item
    // without a data part leaves the pointer where it was.
    const auto end = static_cast<std::uint8_t>(start + dataPart.size());
    ringPointer = end;

    Bytes payload{items, item.status, item.error};
    payload.insert(payload.end(), item.statistics.begin(), item.statistics.end());
    payload.insert(payload.end(), {start, 0x00, end, 0x00});
    payload.insert(payload.end(), dataPart.begin(), dataPart.end());
    return MakeReply(type, 0x00, payload);
}

}  // namespace boardsim
