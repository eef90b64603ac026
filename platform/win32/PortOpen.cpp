#include "ErrorCodes.h"
#include "PortNames.h"
#include "SerialPort.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace win32 {

SerialPort::~SerialPort()
{
    // The exclusive flag of a pseudo-terminal outlives this descriptor and would lock out the
    // next open by a non-root user.
    ioctl(fd_, TIOCNXCL);
    close(fd_);
}

} // namespace win32

// Serial ports are never shared, whatever `shareMode` asks, and every call on them completes
// before it returns, so FILE_FLAG_OVERLAPPED changes nothing. Access is always read and write.
HANDLE CreateFileA(LPCSTR name, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE)
{
    const auto device = win32::ComPortDevice(name);
    if (!device) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = open(device->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        win32::FailFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    // The lock holds against every process, root included (root ignores TIOCEXCL);
    // a port held elsewhere is reported as Windows reports it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        SetLastError(error == EWOULDBLOCK ? ERROR_ACCESS_DENIED : win32::ErrorFromErrno(error));
        return INVALID_HANDLE_VALUE;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        close(fd);
        SetLastError(win32::ErrorFromErrno(error));
        return INVALID_HANDLE_VALUE;
    }
    return win32::ToHandle(new win32::SerialPort(fd));
}
