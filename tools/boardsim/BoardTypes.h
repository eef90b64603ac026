// Plain types of the simulated board: what it records, how it misbehaves, its tags and items.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace boardsim {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

struct ReceivedByte {
    std::uint8_t value;
    Clock::time_point at;
};

// A command frame as it arrived: STX up to ETX, or up to where it broke off.
struct ReceivedFrame {
    Bytes bytes;
    Clock::time_point at;  // arrival of its STX
    bool wellFormed;       // LEN at least 3, right CHK, ETX in its place
};

enum class FaultKind {
    Silent,       // no reply at all
    ShortReply,   // only the first bytes of the reply (fewer than 5)
    OtherType,    // the reply carries another TYPE byte (CHK still right)
    BadChecksum,  // CHK is wrong
    ErrorReply,   // STATUS 0x0E with an error code, its CRC-16/X-25 right or wrong
    OtherStatus,  // another non-zero STATUS without an error code
    InPieces,     // the reply goes out in pieces with pauses between them
    DropLine,     // instead of answering, the board is unplugged
    Replace,      // other bytes entirely, sent as they are
};

struct Fault {
    FaultKind kind = FaultKind::Silent;
    bool persistent = false;
    std::optional<std::uint8_t> forType;  // only replies to commands of this TYPE
    std::size_t shortLength = 4;          // ShortReply: bytes sent
    std::uint8_t value = 0;               // OtherType: TYPE; OtherStatus: STATUS; ErrorReply: code
    bool rightCrc = true;                 // ErrorReply
    std::vector<std::size_t> pieces;      // InPieces: sizes of the first pieces; the rest is last
    std::chrono::microseconds pause{0};   // InPieces: pause after each piece
    Bytes bytes;                          // Replace: what is sent instead

    static Fault Silent();
    static Fault Short(std::size_t length);
    static Fault OtherType(std::uint8_t type);
    static Fault BadChecksum();
    static Fault Error(std::uint8_t code, bool rightCrc = true);
    static Fault Status(std::uint8_t status);
    static Fault Pieces(std::vector<std::size_t> sizes, std::chrono::microseconds pause);
    static Fault Drop();
    static Fault Replace(Bytes bytes);
    Fault Always() const;                // the same fault, persistent
    Fault For(std::uint8_t type) const;  // the same fault, only for this command TYPE
};

// What the Reader Version command (TYPE 0xFD) reports.
struct VersionInfo {
    std::uint8_t version = 0x10;  // high nibble major, low nibble minor
    int day = 16;
    int month = 12;
    int year = 2026;
    std::uint8_t family = 1;
};

enum class Channel { I, Q };

using ZrpUid = std::array<std::uint8_t, 6>;
using Block = std::array<std::uint8_t, 8>;

// A ZRP tag (VQ3511/VQ3533): 16 blocks of 8 bytes.
struct ZrpTag {
    // Block 0 gets the UID and its UID CRC (CRC-16/CMS, high byte first), blocks 1-14 six zero
    // bytes and their user CRC (polynomial 0x9025, low byte first), block 15 zero lock bits.
    explicit ZrpTag(const ZrpUid& uid, Channel channel = Channel::I);

    ZrpUid uid;
    Channel channel;
    // CRCStatus of this tag's items; unset: 3 when bytes 6-7 of the block hold the UID CRC of
    // bytes 0-5 (the reader's own check), else 0.
    std::optional<std::uint8_t> crcStatus;
    std::array<Block, 16> blocks;
};

using IsoAUid = std::array<std::uint8_t, 5>;  // 10 hexadecimal digits

// An ISO 18000-6A tag (VQ3512).
struct IsoATag {
    IsoAUid uid{};
    Channel channel = Channel::I;
    std::uint8_t crcStatus = 3;
};

// One item of the reader's buffer, as a read-buffer reply carries it.
struct BufferItem {
    std::uint8_t status = 0x04;  // status register: b2 correct response received
    std::uint8_t error = 0x00;   // error register
    std::array<std::uint8_t, 10> statistics{};
    bool hasDataPart = true;     // false: Start_ptr equals End_ptr, no data part
    bool dataValid = true;
    Channel source = Channel::I;
    std::uint8_t crcStatus = 3;  // 2 bits
    std::uint8_t crcnStatus = 0; // 2 bits
    std::uint8_t tto = 0;        // 4 bits
    int dataLength = 64;         // bits, up to 1023
    Bytes data;                  // in the order the application's data text spells them

    static BufferItem CommandTransmitted();  // status b3, no data part
};

// How the bootloader behaves (the defaults are a healthy bootloader).
struct BootloaderSettings {
    int pageWords = 64;                            // words per page before the acknowledge
    std::optional<std::uint8_t> answerToPageStart; // a byte sent back after 0xD6 (a fault)
    int silentFromPage = -1;                       // from this page on (0 first) no acknowledge
    std::uint8_t acknowledge = 0x03;               // the byte sent after a page
    bool switchSupported = true;                   // command 38 enters the bootloader
    bool answersAfterUpload = true;                // the new application firmware answers
};

}  // namespace boardsim
