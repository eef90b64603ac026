// The application's side of the simulated board's pty, with plain POSIX calls.
#pragma once

#include "BoardTypes.h"

#include <chrono>
#include <string>

namespace boardsim::test {

class PortClient {
public:
    explicit PortClient(const std::string& device);
    ~PortClient();
    PortClient(const PortClient&) = delete;
    PortClient& operator=(const PortClient&) = delete;

    void Write(const Bytes& bytes);
    // Reads until `count` bytes came or the time-out passed; returns what came.
    Bytes Read(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Everything that comes within the given time.
    Bytes ReadFor(std::chrono::milliseconds duration);
    // Sends a frame and reads a reply of the given length.
    Bytes Exchange(const Bytes& frame, std::size_t replyLength);
    // True when the line is hung up (poll reports POLLHUP, or a read ends the stream).
    bool HungUp(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    int fd_ = -1;
};

// A command frame: STX, LEN, the given TYPE and payload, CHK, ETX.
Bytes Frame(const Bytes& typeAndPayload);

}  // namespace boardsim::test
