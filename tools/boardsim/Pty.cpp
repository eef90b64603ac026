/*
 * Opens a pseudo-terminal master, unlocks it, opens its slave by name and sets the slave raw,
 * returning all three in one pair. Each failure after the master opens closes the master before
 * throwing.
 */
#include "Pty.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace boardsim {
namespace {

// Throws with the current errno, so callers restore errno after any cleanup call that could change
// it.
[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

PtyPair OpenRawPty() {
    PtyPair pty;
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (pty.master < 0) Fail("posix_openpt");
    // A failure of either call is reported under the same name.
    if (grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) {
        const int error = errno;
        close(pty.master);
        errno = error;
        Fail("unlockpt");
    }
    char name[128];
    if (ptsname_r(pty.master, name, sizeof name) != 0) {
        const int error = errno;
        close(pty.master);
        errno = error;
        Fail("ptsname_r");
    }
    pty.slavePath = name;
    pty.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.slave < 0) {
        const int error = errno;
        close(pty.master);
        errno = error;
        Fail("open pty slave");
    }
    // Raw from the start: no echo and no line editing before the application sets the port.
    termios settings{};
    // When the settings cannot be read, the slave keeps its default mode and no error is raised.
    if (tcgetattr(pty.slave, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(pty.slave, TCSANOW, &settings);
    }
    return pty;
}

}  // namespace boardsim
