/*
 * Starts an Xvfb server whose display number is read back through a pipe handed to it with
 * -displayfd. The constructor reads that number one character at a time, up to a newline, end of
 * input or a 30-second wait per character. It then keeps the server's ChildProcess for the
 * object's life and stores the name as ":" plus the number.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

VirtualDisplay::VirtualDisplay(int width, int height)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
    // -displayfd: the server picks a free display number and writes it there once it listens.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen,
                                 "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, "", "/dev/null", ready[1]);
    // The parent's write end is closed so that a server exiting early ends the read loop with end
    // of input instead of leaving it waiting.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    while (poll(&wait, 1, 30000) > 0) {
        char c;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    // No digit arrived before the newline, end of input or timeout.
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() = default;
