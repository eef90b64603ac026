/*
 * Builds the pseudo-terminal fixture. The constructor opens a master, links its slave device into
 * a fresh /tmp folder as "com<number>", and points COM_PORT_DIR_VARIABLE at that folder so
 * "\\.\COM<number>" opens the slave. Send and Receive work on the master, and Unplug closes it so
 * the port sees its far end gone. Because the variable is process-wide and the destructor unsets
 * it, only one PseudoTerminal should exist at a time. OpenRawPort opens the port, sets 38400 8N1
 * and read time-outs, and closes the handle if any step fails.
 */
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

PseudoTerminal::PseudoTerminal(unsigned number)
{
    // O_NONBLOCK makes read in Receive return EAGAIN instead of blocking; poll does the waiting.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    devicePath_ = ptsname(master_);
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's name.
    char pattern[] = "/tmp/win32-ports-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    std::filesystem::create_symlink(devicePath_, folder_ / ("com" + std::to_string(number)));
    portName_ = "\\\\.\\COM" + std::to_string(number);
    setenv(COM_PORT_DIR_VARIABLE, folder_.c_str(), 1);
}

PseudoTerminal::~PseudoTerminal()
{
    // The link and the variable go first, then the master is closed through Unplug, which does
    // nothing if a test already unplugged it.
    unsetenv(COM_PORT_DIR_VARIABLE);
    std::filesystem::remove_all(folder_);
    Unplug();
}

void PseudoTerminal::Send(const std::vector<unsigned char>& bytes) const
{
    // A short write fails the assertion; inside a void function ASSERT only records the failure
    // and returns.
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

std::vector<unsigned char> PseudoTerminal::Receive(std::size_t count) const
{
    std::vector<unsigned char> bytes(count);
    std::size_t got = 0;
    pollfd readable{master_, POLLIN, 0};
    // Each poll waits up to 5 s for more bytes; a quiet 5 s or a poll error ends the loop with
    // fewer than count bytes.
    while (got < count && poll(&readable, 1, 5000) > 0) {
        const ssize_t result = read(master_, bytes.data() + got, count - got);
        // A read of 0 or a real error stops; EAGAIN adds nothing and loops back to poll.
        if (result <= 0 && errno != EAGAIN)
            break;
        got += result > 0 ? std::size_t(result) : 0;
    }
    bytes.resize(got);
    return bytes;
}

void PseudoTerminal::Unplug()
{
    if (master_ >= 0)
        close(master_);
    // Setting -1 makes a second Unplug, including the destructor's, a no-op.
    master_ = -1;
}

HANDLE OpenRawPort(const PseudoTerminal& terminal, DWORD multiplier, DWORD constant, DWORD interval)
{
    HANDLE port = CreateFileA(terminal.PortName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return port;
    DCB dcb;
    // The fields are the read interval, the per-byte multiplier and the constant, with write
    // time-outs off; with the defaults 4 and 0, a 16-byte read on a silent line times out after 16
    // × 4 = 64 ms.
    COMMTIMEOUTS timeouts{interval, multiplier, constant, 0, 0};
    if (!GetCommState(port, &dcb) || !BuildCommDCBA("38400,N,8,1", &dcb) || !SetCommState(port, &dcb) ||
        !SetCommTimeouts(port, &timeouts)) {
        CloseHandle(port);
        return INVALID_HANDLE_VALUE;
    }
    return port;
}
