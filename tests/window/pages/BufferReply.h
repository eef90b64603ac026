// A read-buffer reply written into a job, as the engine leaves it for the window's decoding.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "CmdParams.h"

struct BufferReply {
    std::uint8_t items = 1;
    std::uint8_t status = 0x04;
    std::uint8_t error = 0x00;
    std::array<std::uint8_t, 10> statistics{};
    int startPtr = 0;
    int endPtr = -1;  // -1: startPtr + the data part's size
    int len = -1;     // -1: 21 + the data part's size
    std::vector<std::uint8_t> dataPart;  // header bytes 0 to 2, then the data bytes

    // A job holding the reply with its CHK and ETX, result jrScriptOk.
    TCmdParams Job() const
    {
        TCmdParams job;
        const int size = static_cast<int>(dataPart.size());
        const int lenByte = len >= 0 ? len : 21 + size;
        const int end = endPtr >= 0 ? endPtr : startPtr + size;
        std::vector<std::uint8_t> bytes{0x02, static_cast<std::uint8_t>(lenByte), 0x72, 0x00, items,
                                        status, error};
        bytes.insert(bytes.end(), statistics.begin(), statistics.end());
        for (int pointer : {startPtr, end}) {
            bytes.push_back(static_cast<std::uint8_t>(pointer & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>((pointer >> 8) & 0xFF));
        }
        bytes.insert(bytes.end(), dataPart.begin(), dataPart.end());
        std::uint8_t chk = 0;
        for (std::size_t i = 1; i < bytes.size(); ++i) chk ^= bytes[i];
        bytes.push_back(chk);
        bytes.push_back(0x03);
        std::copy(bytes.begin(), bytes.end(), job.Reply);
        job.ReplyCount = static_cast<int>(bytes.size());
        job.Command = jrScriptOk;
        return job;
    }
};

// A data part of one item: header bytes for DataValid, DataSource, CRCStatus and a length of
// `bits`, then the data bytes in the order the reply carries them (the last one is shown first).
inline std::vector<std::uint8_t> ItemDataPart(bool valid, int source, int crcStatus, int bits,
                                              std::vector<std::uint8_t> dataBytes)
{
    std::vector<std::uint8_t> part{
        static_cast<std::uint8_t>((valid ? 0x80 : 0) | (source << 6) | (crcStatus << 2)),
        static_cast<std::uint8_t>((bits >> 8) & 0x03), static_cast<std::uint8_t>(bits & 0xFF)};
    part.insert(part.end(), dataBytes.begin(), dataBytes.end());
    return part;
}
