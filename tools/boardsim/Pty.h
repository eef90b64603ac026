// Opening a pseudo-terminal pair in raw mode.
#pragma once

#include <string>

namespace boardsim {

struct PtyPair {
    int master = -1;     // non-blocking, close-on-exec
    int slave = -1;      // kept open by the board so that the master never reads a hang-up
    std::string slavePath;
};

// Throws std::system_error when no pty can be had.
PtyPair OpenRawPty();

}  // namespace boardsim
