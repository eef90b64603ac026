// Everything the simulated board knows and does, without any I/O: bytes in, replies out.
// SimulatedBoard serves it on a pty; a test may also drive it directly.
#pragma once

#include "BoardTypes.h"
#include "Bootloader.h"
#include "Faults.h"
#include "TagField.h"

#include <map>
#include <optional>

namespace boardsim {

class BoardState {
public:
    // Takes bytes that arrived at `at`; appends what the board sends back, in order.
    void Receive(const std::uint8_t* data, std::size_t count, Clock::time_point at, std::vector<Outgoing>& out);
    // When a frame in progress is given up if no further byte comes.
    std::optional<Clock::time_point> FrameDeadline() const;
    // Gives up a frame that stopped arriving before `now` (it is recorded as broken).
    void Expire(Clock::time_point now);

    void EnterBootloader();
    // Starts the application; after pages were written it is the new firmware.
    void LeaveBootloader();
    bool InBootloader() const { return inBootloader_; }

    VersionInfo version;
    FaultList faults;
    TagField field;
    Bootloader bootloader;
    std::map<std::uint8_t, Bytes> registers;
    int pwm = -1;
    std::vector<ReceivedFrame> frames;

private:
    void ReceiveApplicationByte(std::uint8_t byte, Clock::time_point at, std::vector<Outgoing>& out);
    void CompleteFrame(bool wellFormed);
    void Dispatch(const Bytes& frame, std::vector<Outgoing>& out);
    // Carries out a well-formed command frame; its healthy reply.
    Bytes Execute(const Bytes& frame);
    Bytes WriteRegister(std::uint8_t type, const Bytes& payload);
    Bytes ReadRegister(std::uint8_t type, const Bytes& payload) const;
    Bytes ReadBuffer(std::uint8_t type);
    Bytes VersionReply() const;

    bool inBootloader_ = false;
    bool applicationDead_ = false;  // after an upload whose firmware does not answer
    Bytes frame_;                   // frame in progress, from its STX
    Clock::time_point frameAt_{};
    Clock::time_point lastByteAt_{};
    std::uint8_t ringPointer_ = 0;
};

}  // namespace boardsim
