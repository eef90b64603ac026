// The tags in the reader's field, the air commands that reach them, and the reader's buffer
// of items that their answers fill.
#pragma once

#include "BoardTypes.h"

#include <deque>
#include <optional>

namespace boardsim {

// Air commands, written as data byte 0 of the CMD1 register (register 8).
enum AirCommand : std::uint8_t {
    airStop = 0x00,           // empties the buffer
    airZrpInventory = 0x01,   // one item per ZRP tag: its block 0
    airZrpReadBlock = 0x02,   // UID (6) + UID CRC (2) + block number (1)
    airZrpWriteBlock = 0x03,  // UID (6) + UID CRC (2) + block number (1) + 8 data bytes
    airIsoAReset = 0x10,      // every ISO 18000-6A tag becomes ready
    airIsoARound = 0x11,      // slot exponent (1) + rounds (1): ready tags answer, then rest
};

class TagField {
public:
    void AddZrp(const ZrpTag& tag);
    void AddIsoA(const IsoATag& tag);
    void Clear();
    const std::vector<ZrpTag>& Zrp() const { return zrp_; }
    std::vector<IsoATag> IsoA() const;
    ZrpTag* FindZrp(const ZrpUid& uid);

    // Runs an air command (the data written to CMD1); the reader's error code, 0 when taken.
    std::uint8_t Run(const Bytes& command);
    // While on, a read of the empty buffer first repeats the ZRP inventory.
    void SetResume(bool on) { resume_ = on; }

    std::optional<BufferItem> Pop();
    void Push(const BufferItem& item) { queue_.push_back(item); }
    std::size_t Pending() const { return queue_.size(); }
    void Flush() { queue_.clear(); }

private:
    struct IsoAEntry {
        IsoATag tag;
        bool ready = true;
    };

    void ZrpInventory();
    std::uint8_t ZrpReadBlock(const Bytes& command);
    std::uint8_t ZrpWriteBlock(const Bytes& command);
    void IsoARound(int slotExponent, int rounds);
    // The tag addressed by bytes 1-8 of a block command, when its UID CRC is right.
    ZrpTag* Addressed(const Bytes& command);

    std::vector<ZrpTag> zrp_;
    std::vector<IsoAEntry> isoa_;
    std::deque<BufferItem> queue_;
    bool resume_ = false;
};

// The item a ZRP tag's answer makes: the block's 8 bytes, CRCStatus as the tag says.
BufferItem ZrpItem(const ZrpTag& tag, int block);

}  // namespace boardsim
