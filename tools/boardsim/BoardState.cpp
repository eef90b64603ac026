/*
 * Turns incoming serial bytes into the simulated board's replies. Receive routes each byte either
 * to the bootloader state machine or to frame assembly. A frame is collected from STX until LEN+2
 * bytes have arrived, recorded in frames, and, when well formed, executed and answered through
 * Dispatch. Execute changes registers, the tag field, PWM or mode, and builds the healthy reply,
 * which Dispatch then lets a queued fault distort. A frame that stalls is only closed as broken
 * when the caller calls Expire after FrameDeadline has passed.
 */
#include "BoardState.h"

#include "Checksums.h"
#include "ReplyFrames.h"

#include <algorithm>

namespace boardsim {
namespace {

constexpr std::uint8_t stx = 0x02;
constexpr std::uint8_t etx = 0x03;
constexpr auto frameGap = std::chrono::milliseconds(100);  // longest pause inside a frame

// Command TYPE bytes the board gives a meaning; every other TYPE is answered STATUS 0x00.
enum CommandType : std::uint8_t {
    typePwm = 0x68,
    typeWriteRegister = 0x70,
    typeReadRegister = 0x71,
    typeReadBuffer = 0x72,
    typeForceReadBuffer = 0x73,
    typeFlushBuffers = 0x74,
    typeWriteRegisterAlt = 0x75,
    typeToBootloader = 0xF3,
    typeOsccal = 0xF7,
    typeCaptureData = 0xF8,
    typeVersion = 0xFD,
};

constexpr std::uint8_t registerControl1 = 6;
constexpr std::uint8_t registerCmd1 = 8;
constexpr std::uint8_t errUnsupportedOption = 3;
constexpr std::size_t largestRegisterRead = 120;  // keeps the reply's LEN within a byte
constexpr std::uint8_t osccalValue = 0x5A;

}  // namespace

void BoardState::Receive(const std::uint8_t* data, std::size_t count, Clock::time_point at, std::vector<Outgoing>& out) {
    for (std::size_t i = 0; i < count; ++i) {
        if (inBootloader_) {
            const Bootloader::Step step = bootloader.Receive(data[i]);
            if (step.answer) out.push_back(Plain(Bytes{*step.answer}));
            if (!step.leave) continue;
            LeaveBootloader();
        }
        // After the bootloader hands back control, the same byte continues here: an STX begins a
        // frame at once, while 0x06 is ignored because it is not STX.
        ReceiveApplicationByte(data[i], at, out);
    }
}

std::optional<Clock::time_point> BoardState::FrameDeadline() const {
    if (frame_.empty()) return std::nullopt;
    // The deadline moves with every byte, so a frame only expires after 100 ms without any byte,
    // not 100 ms after its STX.
    return lastByteAt_ + frameGap;
}

void BoardState::Expire(Clock::time_point now) {
    // Uses the same gap as FrameDeadline, so calling this at or after that deadline closes the
    // frame as broken.
    if (!frame_.empty() && now >= lastByteAt_ + frameGap) CompleteFrame(false);
}

void BoardState::EnterBootloader() {
    inBootloader_ = true;
    // A half-received frame is dropped without being recorded, so bytes meant for the bootloader
    // are never taken as its continuation.
    frame_.clear();
    bootloader.Enter();
}

void BoardState::LeaveBootloader() {
    inBootloader_ = false;
    // Leaving without a written page keeps version and liveness unchanged; otherwise the minor
    // nibble wraps while the major stays, e.g. 0x13 becomes 0x14 and 0x1F becomes 0x10.
    if (!bootloader.WroteAPage()) return;
    // New firmware: its minor version is one higher, and it may not start at all.
    version.version = static_cast<std::uint8_t>((version.version & 0xF0) | ((version.version + 1) & 0x0F));
    // While dead, Dispatch sends nothing, though frames are still recorded; a later upload with
    // answersAfterUpload set brings it back.
    applicationDead_ = !bootloader.settings.answersAfterUpload;
}

void BoardState::ReceiveApplicationByte(std::uint8_t byte, Clock::time_point at, std::vector<Outgoing>& out) {
    if (frame_.empty()) {
        if (byte != stx) return;  // single bytes (0x05 probe, 0x06 skip bootloader) need no answer here
        frameAt_ = at;
    }
    frame_.push_back(byte);
    lastByteAt_ = at;
    // A LEN below 3 cannot hold TYPE and CHK, so the frame is closed as broken as soon as LEN
    // arrives instead of waiting for more bytes.
    if (frame_.size() == 2 && frame_[1] < 3) {
        CompleteFrame(false);
        return;
    }
    // The frame is complete at LEN+2 bytes: STX, LEN, TYPE, payload, CHK at index LEN and ETX
    // last; LEN 3 gives five bytes and no payload.
    if (frame_.size() < 2 || frame_.size() < static_cast<std::size_t>(frame_[1]) + 2) return;

    const std::size_t len = frame_[1];
    // CHK covers indices 1 to LEN-1; for LEN 3 it must equal LEN ^ TYPE.
    const bool wellFormed = XorOf(frame_.data() + 1, len - 1) == frame_[len] && frame_.back() == etx;
    // Copied first because CompleteFrame empties frame_ while Dispatch still needs the bytes.
    const Bytes frame = frame_;
    CompleteFrame(wellFormed);
    // A garbled frame is line noise to the board: it is recorded and not answered.
    if (wellFormed) Dispatch(frame, out);
}

void BoardState::CompleteFrame(bool wellFormed) {
    frames.push_back(ReceivedFrame{frame_, frameAt_, wellFormed});
    frame_.clear();
}

void BoardState::Dispatch(const Bytes& frame, std::vector<Outgoing>& out) {
    if (applicationDead_) return;
    const std::uint8_t type = frame[2];
    // Execute runs before the fault is looked up, so a command takes effect even when its reply is
    // then suppressed or distorted.
    Bytes reply = Execute(frame);
    if (std::optional<Fault> fault = faults.Take(type))
        out.push_back(ApplyFault(*fault, std::move(reply), type));
    else
        out.push_back(Plain(std::move(reply)));
}

Bytes BoardState::Execute(const Bytes& frame) {
    const std::uint8_t type = frame[2];
    // The payload is bytes 3 to LEN-1, between TYPE and CHK; LEN 3 gives an empty payload.
    const Bytes payload(frame.begin() + 3, frame.begin() + frame[1]);
    switch (type) {
    case typeWriteRegister:
    case typeWriteRegisterAlt:
        return WriteRegister(type, payload);
    case typeReadRegister:
        return ReadRegister(type, payload);
    case typeReadBuffer:
    case typeForceReadBuffer:
        return ReadBuffer(type);
    case typeFlushBuffers:
        field.Flush();
        break;
    case typePwm:
        // A PWM command without a payload byte leaves pwm as it was, -1 if never set.
        if (!payload.empty()) pwm = payload[0];
        break;
    case typeVersion:
        return VersionReply();
    case typeOsccal:
        return MakeReply(type, 0x00, Bytes{osccalValue});
    case typeCaptureData: {
        // Capture data is the fixed sequence 0 to 15.
        Bytes capture(16);
        for (std::size_t i = 0; i < capture.size(); ++i) capture[i] = static_cast<std::uint8_t>(i);
        return MakeReply(type, 0x00, capture);
    }
    case typeToBootloader:
        // The reply is still sent after the switch, because Dispatch appends it once Execute
        // returns; without switch support the command is only acknowledged.
        if (bootloader.settings.switchSupported) EnterBootloader();
        break;
    default:
        break;
    }
    return MakeReply(type, 0x00);
}

Bytes BoardState::WriteRegister(std::uint8_t type, const Bytes& payload) {
    if (payload.empty()) return MakeErrorReply(type, errUnsupportedOption);
    const std::uint8_t number = payload[0];
    const Bytes data(payload.begin() + 1, payload.end());
    // The value is stored even when the register 8 command then fails, and a later read returns
    // it.
    registers[number] = data;
    // Bit 0 of the first byte of register 6 sets resume; an empty write clears it.
    if (number == registerControl1) field.SetResume(!data.empty() && (data[0] & 1) != 0);
    if (number == registerCmd1) {
        if (const std::uint8_t error = field.Run(data)) return MakeErrorReply(type, error);
    }
    return MakeReply(type, 0x00);
}

Bytes BoardState::ReadRegister(std::uint8_t type, const Bytes& payload) const {
    if (payload.empty()) return MakeErrorReply(type, errUnsupportedOption);
    // The count is the second payload byte, 1 when absent, capped at 120: reading 5 bytes of a
    // register holding 3 gives those 3 and two zeros, a count of 0 gives no data, and an unknown
    // register reads as zeros.
    const std::size_t count = std::min<std::size_t>(payload.size() > 1 ? payload[1] : 1, largestRegisterRead);
    Bytes value(count, 0x00);
    if (const auto it = registers.find(payload[0]); it != registers.end())
        std::copy_n(it->second.begin(), std::min(count, it->second.size()), value.begin());
    return MakeReply(type, 0x00, value);
}

Bytes BoardState::ReadBuffer(std::uint8_t type) {
    // Counted before Pop so that the item being returned is included.
    const std::size_t items = field.Pending();
    std::optional<BufferItem> item = field.Pop();
    if (!item) return MakeNoDataReply(type);
    // A resumed inventory has just refilled the buffer: count what is there now.
    const std::size_t count = std::max<std::size_t>(items, field.Pending() + 1);
    // Capped at 255 because the count travels in one byte.
    return MakeBufferReply(type, *item, static_cast<std::uint8_t>(std::min<std::size_t>(count, 255)), ringPointer_);
}

Bytes BoardState::VersionReply() const {
    // Day takes bits 0-4, month bits 5-8 and the years after 2000 bits 9-15; day 5, month 3 and an
    // offset of 10 give 5 | 96 | 5120 = 0x1465, sent as 0x65 then 0x14.
    const int date = (version.day & 31) | ((version.month & 15) << 5) | (((version.year - 2000) & 127) << 9);
    return MakeReply(typeVersion, 0x00,
                     Bytes{version.version, static_cast<std::uint8_t>(date & 0xFF), static_cast<std::uint8_t>(date >> 8),
                           version.family});
}

}  // namespace boardsim
