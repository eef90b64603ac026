/*
 * Runs the simulated board. The constructor opens the pty and a wake pipe and starts a serving
 * thread, which reads bytes from the master, records them, feeds them one at a time to the board
 * state and writes back the replies it collects. The state, the record and the flags are read and
 * written under mutex_, and recorded_ is notified whenever bytes, frames, a dropped line or
 * stopping change. Callers interrupt the thread by setting a flag and then writing to the wake
 * pipe, which every poll in the thread watches. Stop joins the thread before closing any
 * descriptor the thread uses.
 */
#include "SimulatedBoard.h"

#include "BoardState.h"
#include "Pty.h"

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace boardsim {
namespace {

// One byte at 38400 baud, 8N1: a start bit, 8 data bits and a stop bit.
constexpr auto bytePeriod = std::chrono::nanoseconds(10'000'000'000LL / 38400);

// Resets the descriptor to -1, so a second call closes nothing.
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

SimulatedBoard::SimulatedBoard() : state_(std::make_unique<BoardState>()) {
    const PtyPair pty = OpenRawPty();
    master_ = pty.master;
    slaveKeeper_ = pty.slave;
    devicePath_ = pty.slavePath;
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        CloseFd(master_);
        CloseFd(slaveKeeper_);
        throw std::system_error(error, std::generic_category(), "pipe2");
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // Started last, so the thread sees every descriptor already set.
    thread_ = std::thread(&SimulatedBoard::Serve, this);
}

SimulatedBoard::~SimulatedBoard() { Stop(); }

void SimulatedBoard::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag is set under the lock before the wake, so the thread finds it once any poll
    // returns.
    Wake();
    if (thread_.joinable()) thread_.join();
    // Descriptors close only after the join, because the thread polls and writes them without the
    // lock. A second Stop finds the thread unjoinable and the descriptors at -1, and the notify
    // releases a DropLine caller waiting on stopping_.
    CloseMaster();
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
    recorded_.notify_all();
}

void SimulatedBoard::Wake() {
    const std::uint8_t byte = 1;
    if (wakeWrite_ < 0) return;
    const ssize_t written = write(wakeWrite_, &byte, 1);
    (void)written;  // a full pipe already wakes the thread
}

void SimulatedBoard::CloseMaster() {
    CloseFd(master_);
    CloseFd(slaveKeeper_);
}

// --- Serving ---------------------------------------------------------------------------------

void SimulatedBoard::Serve() {
    for (;;) {
        std::vector<Outgoing> replies;
        std::optional<Clock::time_point> deadline;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            // dropRequested_ is never reset, so lineDropped_ makes this close happen once.
            if (dropRequested_ && !lineDropped_) {
                CloseMaster();
                lineDropped_ = true;
            }
            // Bytes reach the state one at a time with their own arrival times; replies are only
            // collected while the lock is held.
            while (!pending_.empty()) {
                const ReceivedByte received = pending_.front();
                pending_.pop_front();
                state_->Receive(&received.value, 1, received.at, replies);
            }
            state_->Expire(Clock::now());
            // This deadline bounds the next wait, so Expire gets another call by then even when no
            // byte arrives.
            deadline = state_->FrameDeadline();
        }
        // Wakes waiters on frames before the replies go out.
        recorded_.notify_all();
        // Written without the lock, so a paced or stalled reply never blocks setters; the first
        // reply that is cut off drops the rest of this pass.
        for (const Outgoing& reply : replies) {
            if (!WriteReply(reply)) break;
        }
        if (!replies.empty()) continue;  // take what arrived while answering
        int timeoutMs = -1;
        if (deadline) {
            // Rounded up so poll never returns before the deadline: 2.3 ms left waits 3 ms, and a
            // deadline already past gives 0.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        WaitForInput(timeoutMs);
    }
}

void SimulatedBoard::WaitForInput(int timeoutMs) {
    pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {master_, POLLIN, 0}};
    // With the master closed, only the wake pipe is polled, and the thread wakes for the pipe or
    // the time-out alone.
    const nfds_t count = master_ >= 0 ? 2 : 1;
    if (poll(fds, count, timeoutMs) <= 0) return;
    if (fds[0].revents != 0) {
        std::uint8_t drain[64];
        // Drained until the non-blocking read fails, so the next poll blocks again.
        while (read(wakeRead_, drain, sizeof drain) > 0) {
        }
    }
    // Only POLLIN leads to a read; other events on the master are ignored here.
    if (count == 2 && (fds[1].revents & POLLIN) != 0) ReadAvailable();
}

void SimulatedBoard::ReadAvailable() {
    std::uint8_t buffer[4096];
    // One read of at most 4096 bytes; anything more waits for the next poll.
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return;
    // Every byte of this read gets the same time stamp, taken after the read returns.
    const Clock::time_point at = Clock::now();
    {
        std::lock_guard lock(mutex_);
        for (ssize_t i = 0; i < got; ++i) {
            // bytes_ is the record that ClearRecord empties; pending_ is what Serve still has to
            // parse.
            bytes_.push_back(ReceivedByte{buffer[i], at});
            pending_.push_back(ReceivedByte{buffer[i], at});
        }
    }
    recorded_.notify_all();
}

// Uses ppoll for nanosecond time-outs, since a paced byte lasts about 260 us and poll counts only
// milliseconds; bytes arriving meanwhile are recorded at once, so their stamps stay close even
// during a long reply.
bool SimulatedBoard::WaitUntil(Clock::time_point deadline) {
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return true;
        const auto leftNs = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(leftNs / 1'000'000'000), static_cast<long>(leftNs % 1'000'000'000)};
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {master_, POLLIN, 0}};
        // A time-out or an interrupted call loops back, and the next pass returns true once the
        // deadline has passed.
        if (ppoll(fds, master_ >= 0 ? 2 : 1, &timeout, nullptr) <= 0) continue;
        if (master_ >= 0 && (fds[1].revents & POLLIN) != 0) ReadAvailable();
        // The wake byte stays in the pipe; WaitForInput drains it on a later pass of Serve.
        if (fds[0].revents != 0) {
            std::lock_guard lock(mutex_);
            if (stopping_ || dropRequested_) return false;
        }
    }
}

bool SimulatedBoard::WriteAll(const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
        if (master_ < 0) return false;
        const ssize_t written = write(master_, data, count);
        if (written > 0) {
            data += written;
            count -= static_cast<std::size_t>(written);
            continue;
        }
        // A zero-byte write also falls through to the wait.
        if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
        // The application is not reading: wait until there is room or the board stops.
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {master_, POLLOUT, 0}};
        // The 100 ms cap rechecks the flags even without a wake byte; the result of poll is not
        // checked, and the loop simply tries the write again.
        poll(fds, 2, 100);
        std::lock_guard lock(mutex_);
        if (stopping_ || dropRequested_) return false;
    }
    return true;
}

bool SimulatedBoard::WriteReply(const Outgoing& reply) {
    // Dropping the line sends nothing and returns false, so Serve skips the replies after it.
    if (reply.dropLine) {
        {
            std::lock_guard lock(mutex_);
            CloseMaster();
            lineDropped_ = true;
        }
        recorded_.notify_all();
        return false;
    }
    bool paced;
    {
        std::lock_guard lock(mutex_);
        // Read once a reply, so SetPaced takes effect from the next reply.
        paced = paced_;
    }
    std::vector<std::size_t> pieces = reply.pieces;
    std::size_t planned = 0;
    for (std::size_t& piece : pieces) {
        // Each listed piece is clamped to what is left and the remainder becomes a last piece: 10
        // bytes with pieces {4, 20} go out as 4, 6 and 0, with a pause after the first two.
        piece = std::min(piece, reply.bytes.size() - planned);
        planned += piece;
    }
    pieces.push_back(reply.bytes.size() - planned);

    std::size_t sent = 0;
    Clock::time_point start = Clock::now();
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (paced) {
            for (std::size_t i = 0; i < pieces[p]; ++i, ++sent) {
                // Byte n is due at start plus n + 1 periods, counted from start rather than from
                // the previous write, so lateness in one write does not add up.
                if (!WaitUntil(start + bytePeriod * (sent + 1)) || !WriteAll(&reply.bytes[sent], 1)) return false;
            }
        } else {
            if (!WriteAll(reply.bytes.data() + sent, pieces[p])) return false;
            sent += pieces[p];
        }
        if (p + 1 < pieces.size()) {
            if (!WaitUntil(Clock::now() + reply.pause)) return false;
            // After 4 bytes, start becomes now minus 4 periods, so the fifth byte is due one
            // period after the pause ends.
            start = Clock::now() - bytePeriod * sent;  // pacing goes on from here
        }
    }
    return true;
}

// --- Settings and state ----------------------------------------------------------------------

void SimulatedBoard::AddFault(const Fault& fault) {
    std::lock_guard lock(mutex_);
    state_->faults.Add(fault);
}

void SimulatedBoard::ClearFaults() {
    std::lock_guard lock(mutex_);
    state_->faults.Clear();
}

void SimulatedBoard::SetPaced(bool paced) {
    std::lock_guard lock(mutex_);
    paced_ = paced;
}

void SimulatedBoard::DropLine() {
    std::unique_lock lock(mutex_);
    if (stopping_) {  // Stop() closes the line anyway
        lineDropped_ = true;
        return;
    }
    dropRequested_ = true;
    // The lock is released for the pipe write and retaken for the wait, which ends once Serve has
    // closed the master or Stop runs; a line already dropped by a fault ends it at once.
    lock.unlock();
    Wake();
    lock.lock();
    recorded_.wait(lock, [this] { return lineDropped_ || stopping_; });
}

bool SimulatedBoard::LineDropped() const {
    std::lock_guard lock(mutex_);
    return lineDropped_;
}

void SimulatedBoard::SetVersion(const VersionInfo& version) {
    std::lock_guard lock(mutex_);
    state_->version = version;
}

VersionInfo SimulatedBoard::Version() const {
    std::lock_guard lock(mutex_);
    return state_->version;
}

void SimulatedBoard::AddZrpTag(const ZrpTag& tag) {
    std::lock_guard lock(mutex_);
    state_->field.AddZrp(tag);
}

void SimulatedBoard::AddIsoATag(const IsoATag& tag) {
    std::lock_guard lock(mutex_);
    state_->field.AddIsoA(tag);
}

void SimulatedBoard::ClearTags() {
    std::lock_guard lock(mutex_);
    state_->field.Clear();
}

std::vector<ZrpTag> SimulatedBoard::ZrpTags() const {
    std::lock_guard lock(mutex_);
    return state_->field.Zrp();
}

std::vector<IsoATag> SimulatedBoard::IsoATags() const {
    std::lock_guard lock(mutex_);
    return state_->field.IsoA();
}

Bytes SimulatedBoard::ZrpBlock(const ZrpUid& uid, int block) const {
    std::lock_guard lock(mutex_);
    const ZrpTag* tag = state_->field.FindZrp(uid);
    // Blocks are 0 to 15; anything else, or an unknown UID, gives an empty result.
    if (tag == nullptr || block < 0 || block > 15) return {};
    const Block& bytes = tag->blocks[static_cast<std::size_t>(block)];
    return Bytes(bytes.begin(), bytes.end());
}

void SimulatedBoard::SetZrpBlock(const ZrpUid& uid, int block, const Bytes& eightBytes) {
    std::lock_guard lock(mutex_);
    ZrpTag* tag = state_->field.FindZrp(uid);
    if (tag == nullptr || block < 0 || block > 15) return;
    Block& bytes = tag->blocks[static_cast<std::size_t>(block)];
    // Copies at most the block's size: shorter input leaves the remaining bytes as they were, and
    // longer input is cut.
    std::copy_n(eightBytes.begin(), std::min(eightBytes.size(), bytes.size()), bytes.begin());
}

void SimulatedBoard::CorruptBlockCrc(const ZrpUid& uid, int block) {
    std::lock_guard lock(mutex_);
    ZrpTag* tag = state_->field.FindZrp(uid);
    if (tag == nullptr || block < 0 || block > 15) return;
    // The CRC's low byte: byte 7 of block 0, byte 6 of a user block.
    tag->blocks[static_cast<std::size_t>(block)][block == 0 ? 7 : 6] ^= 0x01;
}

void SimulatedBoard::QueueItem(const BufferItem& item) {
    std::lock_guard lock(mutex_);
    state_->field.Push(item);
}

std::size_t SimulatedBoard::PendingItems() const {
    std::lock_guard lock(mutex_);
    return state_->field.Pending();
}

Bytes SimulatedBoard::Register(std::uint8_t number) const {
    std::lock_guard lock(mutex_);
    const auto it = state_->registers.find(number);
    // A register never written reads as empty.
    return it == state_->registers.end() ? Bytes{} : it->second;
}

int SimulatedBoard::PwmValue() const {
    std::lock_guard lock(mutex_);
    return state_->pwm;
}

void SimulatedBoard::SetBootloaderMode(bool inBootloader) {
    std::lock_guard lock(mutex_);
    if (inBootloader)
        state_->EnterBootloader();
    else
        state_->LeaveBootloader();
}

bool SimulatedBoard::InBootloader() const {
    std::lock_guard lock(mutex_);
    return state_->InBootloader();
}

void SimulatedBoard::SetBootloaderSettings(const BootloaderSettings& settings) {
    std::lock_guard lock(mutex_);
    state_->bootloader.settings = settings;
}

std::vector<Bytes> SimulatedBoard::PagesWritten() const {
    std::lock_guard lock(mutex_);
    return state_->bootloader.pages;
}

// --- Record ----------------------------------------------------------------------------------

std::vector<ReceivedByte> SimulatedBoard::ReceivedBytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::vector<ReceivedFrame> SimulatedBoard::ReceivedFrames() const {
    std::lock_guard lock(mutex_);
    return state_->frames;
}

bool SimulatedBoard::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value at the end, so false means fewer than count frames
    // since the last ClearRecord when the time ran out.
    return recorded_.wait_for(lock, timeout, [&] { return state_->frames.size() >= count; });
}

bool SimulatedBoard::WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return recorded_.wait_for(lock, timeout, [&] { return bytes_.size() >= count; });
}

void SimulatedBoard::ClearRecord() {
    std::lock_guard lock(mutex_);
    // pending_ is kept, so bytes received but not yet parsed are still answered.
    bytes_.clear();
    state_->frames.clear();
}

}  // namespace boardsim
