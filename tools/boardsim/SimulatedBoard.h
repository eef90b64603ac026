// A simulated VQ6170 reader board behind a pseudo-terminal, for tests and demonstrations.
//
// The board opens a pty, sets it raw and serves its master side on its own thread: it parses
// the command frames (STX LEN TYPE payload CHK ETX) and the bootloader's single bytes, answers
// them in the reader's reply framing, keeps a queue of read-buffer items that its tags fill, and
// records every byte it receives with a time stamp. Fault settings make it answer badly on
// purpose. See README.md in this folder for the protocol and the command semantics.
//
// Every public member is thread-safe.
#pragma once

#include "BoardTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace boardsim {

class BoardState;
struct Outgoing;

class SimulatedBoard {
public:
    // Opens the pty and starts serving at once; throws std::system_error when no pty opens.
    SimulatedBoard();
    ~SimulatedBoard();  // Stop()
    SimulatedBoard(const SimulatedBoard&) = delete;
    SimulatedBoard& operator=(const SimulatedBoard&) = delete;

    // The slave device that the application opens, e.g. "/dev/pts/7".
    const std::string& DevicePath() const { return devicePath_; }

    // Ends serving: joins the thread and closes the pty. Safe to call twice.
    void Stop();

    // --- Replies going wrong on purpose -------------------------------------------------------
    // Faults act on the replies to command frames (not on the bootloader's single bytes).
    // A reply takes the first queued fault that matches its TYPE; a one-shot fault is then used
    // up, a persistent one stays. A fault changes only what is sent back: the command itself
    // still takes effect (a switch to the bootloader still switches, an inventory still fills
    // the queue).
    void AddFault(const Fault& fault);
    void ClearFaults();
    // Send every byte of every reply at the pace of 38400 baud 8N1 (10 bits, ~260 us a byte).
    void SetPaced(bool paced);
    // Unplug now: closes the master side, so the application's port sees a hang-up.
    void DropLine();
    bool LineDropped() const;

    // --- Identity ------------------------------------------------------------------------------
    void SetVersion(const VersionInfo& version);
    VersionInfo Version() const;

    // --- Tags in the field and the read-buffer queue ------------------------------------------
    void AddZrpTag(const ZrpTag& tag);       // a tag with this UID already there is replaced
    void AddIsoATag(const IsoATag& tag);
    void ClearTags();
    std::vector<ZrpTag> ZrpTags() const;
    std::vector<IsoATag> IsoATags() const;
    // The 8 bytes of a block of a ZRP tag as stored (block 0: UID and UID CRC; 1-14: data and
    // user CRC; 15: lock bits); empty when no such tag or block.
    Bytes ZrpBlock(const ZrpUid& uid, int block) const;
    void SetZrpBlock(const ZrpUid& uid, int block, const Bytes& eightBytes);
    // Flips the lowest byte of the block's stored CRC so that a read shows a wrong CRC.
    void CorruptBlockCrc(const ZrpUid& uid, int block);
    // Puts an item at the end of the read-buffer queue, as if a tag had answered.
    void QueueItem(const BufferItem& item);
    std::size_t PendingItems() const;
    // Registers as the board's register writes (TYPE 0x70/0x75) left them; empty when unwritten.
    Bytes Register(std::uint8_t number) const;
    int PwmValue() const;  // last value of the PWM command (TYPE 0x68), -1 before any

    // --- Bootloader ----------------------------------------------------------------------------
    void SetBootloaderMode(bool inBootloader);
    bool InBootloader() const;
    void SetBootloaderSettings(const BootloaderSettings& settings);
    // Every page the bootloader received completely, in order: its image bytes.
    std::vector<Bytes> PagesWritten() const;

    // --- What the board received ---------------------------------------------------------------
    std::vector<ReceivedByte> ReceivedBytes() const;
    std::vector<ReceivedFrame> ReceivedFrames() const;  // STX frames, well-formed or not
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const;
    void ClearRecord();

private:
    void Serve();
    // Waits for bytes, the wake pipe or the time-out (-1: none).
    void WaitForInput(int timeoutMs);
    // Reads what the master has, records it with its arrival time and queues it for serving.
    void ReadAvailable();
    // Sends one reply (paced, in pieces, or by dropping the line); false when it was cut off.
    bool WriteReply(const Outgoing& reply);
    bool WriteAll(const std::uint8_t* data, std::size_t count);
    // Sleeps until the deadline while recording what arrives meanwhile; false when stopping
    // or dropping the line.
    bool WaitUntil(Clock::time_point deadline);
    void Wake();
    void CloseMaster();

    std::string devicePath_;
    int master_ = -1;
    int slaveKeeper_ = -1;  // keeps the slave open so the master never sees a hang-up itself
    int wakeRead_ = -1;
    int wakeWrite_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::unique_ptr<BoardState> state_;  // guarded by mutex_
    std::vector<ReceivedByte> bytes_;    // guarded by mutex_
    std::deque<ReceivedByte> pending_;   // recorded, not yet served
    bool paced_ = false;
    bool dropRequested_ = false;
    bool lineDropped_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Makes a temporary folder with the link comN -> device and points RFID_COM_PORT_DIR at it
// (the variable that the platform layer reads to map COM numbers); the destructor removes
// both and restores the variable's previous value.
class ComPortLink {
public:
    ComPortLink(const std::string& device, int comNumber);
    ~ComPortLink();
    ComPortLink(const ComPortLink&) = delete;
    ComPortLink& operator=(const ComPortLink&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string PortName() const;  // "COM" + number, as the application names it

private:
    std::string folder_;
    std::string link_;
    int comNumber_;
    bool hadPrevious_ = false;
    std::string previous_;
};

}  // namespace boardsim
