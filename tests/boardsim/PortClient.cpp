/*
 * Talks to the board's pty from the application's side with non-blocking POSIX calls. Write loops
 * until every byte is taken; Read polls until it has the count or the time is up; Exchange does
 * one and then the other, so a reply shorter than asked waits out the whole time-out. Frame builds
 * command frames with the board's XOR checksum.
 */
#include "PortClient.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace boardsim::test {

PortClient::PortClient(const std::string& device) {
    fd_ = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open " + device);
}

PortClient::~PortClient() {
    if (fd_ >= 0) close(fd_);
}

void PortClient::Write(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        // EAGAIN and EINTR are retried at once, so a full pty makes this loop spin until there is
        // room.
        if (n < 0 && errno != EAGAIN && errno != EINTR) throw std::runtime_error("write failed");
        if (n > 0) done += static_cast<std::size_t>(n);
    }
}

Bytes PortClient::Read(std::size_t count, std::chrono::milliseconds timeout) {
    Bytes got;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (got.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd fd{fd_, POLLIN, 0};
        // A poll time-out, or a wake-up without data, loops back so the deadline is checked again;
        // a hang-up or error ends the read early.
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0 || (fd.revents & POLLIN) == 0) {
            if ((fd.revents & (POLLHUP | POLLERR)) != 0) break;
            continue;
        }
        std::uint8_t buffer[256];
        // Never reads past count, so the bytes of a following reply stay for the next Read.
        const ssize_t n = read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
        if (n <= 0) break;
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

Bytes PortClient::ReadFor(std::chrono::milliseconds duration) { return Read(SIZE_MAX, duration); }

Bytes PortClient::Exchange(const Bytes& frame, std::size_t replyLength) {
    Write(frame);
    return Read(replyLength);
}

bool PortClient::HungUp(std::chrono::milliseconds timeout) {
    pollfd fd{fd_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return false;
    if ((fd.revents & (POLLHUP | POLLERR)) != 0) return true;
    std::uint8_t byte;
    // A readable line without a hang-up flag is tested by reading one byte, which is consumed;
    // only end of stream or an error counts.
    return read(fd_, &byte, 1) <= 0;
}

Bytes Frame(const Bytes& typeAndPayload) {
    Bytes frame(typeAndPayload.size() + 4, 0x00);
    frame[0] = 0x02;
    frame[1] = static_cast<std::uint8_t>(typeAndPayload.size() + 2);
    std::copy(typeAndPayload.begin(), typeAndPayload.end(), frame.begin() + 2);
    const std::size_t checkAt = frame.size() - 2;
    // Frame({0xFD}) gives LEN 3 and CHK 0x03 ^ 0xFD = 0xFE: 02 03 FD FE 03.
    for (std::size_t i = 1; i < checkAt; ++i) frame[checkAt] ^= frame[i];
    frame.back() = 0x03;
    return frame;
}

}  // namespace boardsim::test
