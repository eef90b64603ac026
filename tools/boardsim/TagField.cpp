/*
 * Models the tags in the reader's field and its item queue. Run decodes an air command by its
 * first byte and turns it into items pushed onto queue_, which Pop and Push share with the board.
 * ZRP block commands find their tag through a UID and UID CRC check. ISO 18000-6A tags answer in
 * anti-collision slots, then stay silent until a reset.
 */
#include "TagField.h"

#include "Checksums.h"

#include <algorithm>

namespace boardsim {
namespace {

constexpr std::uint8_t errNotRecognized = 2;
constexpr std::uint8_t errUnsupportedOption = 3;
constexpr std::uint8_t errBlockNotAvailable = 16;
constexpr std::uint8_t errBlockLocked = 18;

// Block commands need 10 bytes before any data, so the write command needs 18.
constexpr std::size_t blockCommandSize = 1 + 8 + 1;  // opcode, UID with CRC, block number

// The CMS CRC of bytes 0 to 5, stored high byte at index 6 and low byte at index 7.
bool UidCrcMatches(const Block& block) {
    const std::uint16_t crc = CrcCms(block.data(), 6);
    return block[6] == (crc >> 8) && block[7] == (crc & 0xFF);
}

}  // namespace

BufferItem ZrpItem(const ZrpTag& tag, int block) {
    const Block& bytes = tag.blocks[static_cast<std::size_t>(block)];
    BufferItem item;
    item.source = tag.channel;
    // A crcStatus set on the tag wins; otherwise the check runs on the first six bytes of the
    // block being read, giving 3 on a match and 0 otherwise.
    item.crcStatus = tag.crcStatus.value_or(UidCrcMatches(bytes) ? 3 : 0);
    item.data.assign(bytes.begin(), bytes.end());
    return item;
}

void TagField::AddZrp(const ZrpTag& tag) {
    // A UID already present is overwritten in place, keeping its position in the inventory order.
    if (ZrpTag* existing = FindZrp(tag.uid))
        *existing = tag;
    else
        zrp_.push_back(tag);
}

// No UID check: the same ISO tag can be added twice, and each new entry starts ready.
void TagField::AddIsoA(const IsoATag& tag) { isoa_.push_back(IsoAEntry{tag}); }

void TagField::Clear() {
    zrp_.clear();
    isoa_.clear();
}

std::vector<IsoATag> TagField::IsoA() const {
    std::vector<IsoATag> tags;
    for (const IsoAEntry& entry : isoa_) tags.push_back(entry.tag);
    return tags;
}

ZrpTag* TagField::FindZrp(const ZrpUid& uid) {
    const auto it = std::find_if(zrp_.begin(), zrp_.end(), [&](const ZrpTag& t) { return t.uid == uid; });
    return it == zrp_.end() ? nullptr : &*it;
}

std::uint8_t TagField::Run(const Bytes& command) {
    // An empty command is an unsupported option (3); an unknown opcode is not recognized (2).
    if (command.empty()) return errUnsupportedOption;
    switch (command[0]) {
    case airStop:
        Flush();
        return 0;
    case airZrpInventory:
        ZrpInventory();
        return 0;
    case airZrpReadBlock:
        return ZrpReadBlock(command);
    case airZrpWriteBlock:
        return ZrpWriteBlock(command);
    case airIsoAReset:
        for (IsoAEntry& entry : isoa_) entry.ready = true;
        return 0;
    case airIsoARound:
        if (command.size() < 3) return errUnsupportedOption;
        IsoARound(command[1], command[2]);
        return 0;
    default:
        return errNotRecognized;
    }
}

std::optional<BufferItem> TagField::Pop() {
    // With resume on and ZRP tags present, the buffer never reads as empty; with no ZRP tags the
    // read still returns nothing.
    if (queue_.empty() && resume_) ZrpInventory();
    if (queue_.empty()) return std::nullopt;
    BufferItem item = queue_.front();
    queue_.pop_front();
    return item;
}

void TagField::ZrpInventory() {
    for (const ZrpTag& tag : zrp_) queue_.push_back(ZrpItem(tag, 0));
}

ZrpTag* TagField::Addressed(const Bytes& command) {
    Block addressed{};
    // Reads bytes 1 to 8, so callers check the command length first.
    std::copy(command.begin() + 1, command.begin() + 9, addressed.begin());
    if (!UidCrcMatches(addressed)) return nullptr;  // a tag ignores a command with a bad UID CRC
    ZrpUid uid{};
    std::copy(addressed.begin(), addressed.begin() + 6, uid.begin());
    return FindZrp(uid);
}

std::uint8_t TagField::ZrpReadBlock(const Bytes& command) {
    if (command.size() < blockCommandSize) return errUnsupportedOption;
    const int block = command[9];
    if (block > 15) return errBlockNotAvailable;
    // A tag that is not found, or a UID CRC that fails, makes no item, yet the command still
    // counts as taken.
    if (const ZrpTag* tag = Addressed(command)) queue_.push_back(ZrpItem(*tag, block));
    return 0;
}

std::uint8_t TagField::ZrpWriteBlock(const Bytes& command) {
    if (command.size() < blockCommandSize + 8) return errUnsupportedOption;
    const int block = command[9];
    if (block > 15) return errBlockNotAvailable;
    if (block == 0 || block == 15) return errBlockLocked;
    if (ZrpTag* tag = Addressed(command))
        std::copy(command.begin() + 10, command.begin() + 18, tag->blocks[static_cast<std::size_t>(block)].begin());
    // The reader reports that it sent the command, whether or not a tag took it.
    queue_.push_back(BufferItem::CommandTransmitted());
    return 0;
}

void TagField::IsoARound(int slotExponent, int rounds) {
    // Slots are 2 to the exponent, capped at 256, and rounds are forced into 1 to 4; a tag whose
    // UID byte 4 is 43 answers in slot 3 of 8 slots.
    const int slots = 1 << std::min(slotExponent, 8);
    rounds = std::clamp(rounds, 1, 4);
    for (int round = 0; round < rounds; ++round)
        for (int slot = 0; slot < slots; ++slot)
            for (const IsoAEntry& entry : isoa_) {
                // Ready flags are cleared only after all rounds, so a ready tag answers once per
                // round, and tags sharing a slot each give an item.
                if (!entry.ready || entry.tag.uid[4] % slots != slot) continue;
                BufferItem item;
                item.source = entry.tag.channel;
                item.crcStatus = entry.tag.crcStatus;
                item.data = {0x00, static_cast<std::uint8_t>(slot)};
                item.data.insert(item.data.end(), entry.tag.uid.begin(), entry.tag.uid.end());
                item.data.push_back(0x00);
                queue_.push_back(item);
            }
    for (IsoAEntry& entry : isoa_) entry.ready = false;  // answered tags rest until a reset
}

}  // namespace boardsim
