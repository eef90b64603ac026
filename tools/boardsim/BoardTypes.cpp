/*
 * Builds the board's plain values: named factories for each kind of Fault, each starting from the
 * default Silent fault and setting only the fields that kind reads, plus a ZRP tag's checksummed
 * initial memory and a buffer item for a transmitted command. Always and For return modified
 * copies, so one base fault can be reused.
 */
#include "BoardTypes.h"

#include "Checksums.h"

#include <utility>

namespace boardsim {

// The default Fault is already Silent, not persistent and for any TYPE.
Fault Fault::Silent() { return Fault{}; }

Fault Fault::Short(std::size_t length) {
    Fault f;
    f.kind = FaultKind::ShortReply;
    f.shortLength = length;
    return f;
}

Fault Fault::OtherType(std::uint8_t type) {
    Fault f;
    f.kind = FaultKind::OtherType;
    f.value = type;
    return f;
}

Fault Fault::BadChecksum() {
    Fault f;
    f.kind = FaultKind::BadChecksum;
    return f;
}

Fault Fault::Error(std::uint8_t code, bool rightCrc) {
    Fault f;
    f.kind = FaultKind::ErrorReply;
    f.value = code;
    f.rightCrc = rightCrc;
    return f;
}

Fault Fault::Status(std::uint8_t status) {
    Fault f;
    f.kind = FaultKind::OtherStatus;
    f.value = status;
    return f;
}

Fault Fault::Pieces(std::vector<std::size_t> sizes, std::chrono::microseconds pause) {
    Fault f;
    f.kind = FaultKind::InPieces;
    f.pieces = std::move(sizes);
    f.pause = pause;
    return f;
}

Fault Fault::Drop() {
    Fault f;
    f.kind = FaultKind::DropLine;
    return f;
}

Fault Fault::Replace(Bytes bytes) {
    Fault f;
    f.kind = FaultKind::Replace;
    f.bytes = std::move(bytes);
    return f;
}

Fault Fault::Always() const {
    Fault f = *this;
    f.persistent = true;
    return f;
}

Fault Fault::For(std::uint8_t type) const {
    Fault f = *this;
    f.forType = type;
    return f;
}

ZrpTag::ZrpTag(const ZrpUid& tagUid, Channel tagChannel) : uid(tagUid), channel(tagChannel), blocks{} {
    // The UID CRC covers only the six UID bytes and is stored high byte first, while the user CRCs
    // below are stored low byte first.
    const std::uint16_t uidCrc = CrcCms(uid.data(), uid.size());
    for (std::size_t i = 0; i < uid.size(); ++i) blocks[0][i] = uid[i];
    blocks[0][6] = static_cast<std::uint8_t>(uidCrc >> 8);
    blocks[0][7] = static_cast<std::uint8_t>(uidCrc & 0xFF);
    // blocks{} zeroes every block, so blocks 1-14 all get the same CRC, that of six zero bytes,
    // and block 15 stays all zero.
    for (int b = 1; b <= 14; ++b) {
        const std::uint16_t userCrc = CrcUser(blocks[b].data(), 6);
        blocks[b][6] = static_cast<std::uint8_t>(userCrc & 0xFF);
        blocks[b][7] = static_cast<std::uint8_t>(userCrc >> 8);
    }
}

BufferItem BufferItem::CommandTransmitted() {
    BufferItem item;
    // Status 0x08 sets bit 3 instead of the default bit 2, and without a data part the data length
    // is 0.
    item.status = 0x08;
    item.hasDataPart = false;
    item.dataValid = false;
    item.crcStatus = 0;
    item.dataLength = 0;
    return item;
}

}  // namespace boardsim
