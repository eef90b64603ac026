#include "ErrorCodes.h"
#include "SerialPort.h"

#include <poll.h>
#include <sys/ioctl.h>

BOOL GetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return FALSE;
    if (timeouts == nullptr)
        return win32::Fail(ERROR_INVALID_PARAMETER);
    *timeouts = port->Timeouts;
    return TRUE;
}

BOOL SetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return FALSE;
    if (timeouts == nullptr)
        return win32::Fail(ERROR_INVALID_PARAMETER);
    port->Timeouts = *timeouts;
    return TRUE;
}

// The health check: fails once the far end is gone (hung up), so a broken port is noticed
// before a read. Line errors (framing, parity, overrun) are not tracked: `errors` is 0.
BOOL ClearCommError(HANDLE file, LPDWORD errors, LPCOMSTAT status)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return FALSE;
    pollfd watched{port->Fd(), POLLIN, 0};
    if (poll(&watched, 1, 0) < 0)
        return win32::FailFromErrno();
    if ((watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return win32::Fail(ERROR_DEVICE_NOT_CONNECTED);
    if (errors != nullptr)
        *errors = 0;
    if (status != nullptr) {
        int inQueue = 0;
        int outQueue = 0;
        if (ioctl(port->Fd(), FIONREAD, &inQueue) != 0 || ioctl(port->Fd(), TIOCOUTQ, &outQueue) != 0)
            return win32::FailFromErrno();
        *status = COMSTAT{};
        status->cbInQue = DWORD(inQueue);
        status->cbOutQue = DWORD(outQueue);
    }
    return TRUE;
}
