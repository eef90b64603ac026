#include "ErrorCodes.h"
#include "ReadDeadline.h"
#include "SerialPort.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Every call completes before it returns, so an OVERLAPPED given to it is filled at once; its
// Internal holds our Win32 error code (0 success) and InternalHigh the bytes moved.
BOOL Complete(LPOVERLAPPED overlapped, LPDWORD moved, DWORD count, DWORD error)
{
    if (moved != nullptr)
        *moved = count;
    if (overlapped != nullptr) {
        overlapped->Internal = error;
        overlapped->InternalHigh = count;
    }
    if (error == ERROR_SUCCESS)
        return TRUE;
    return win32::Fail(error);
}

// A gone device (unplugged adapter, closed pty master) is reported as such, never as silence.
DWORD ErrorOfBrokenTransfer(ssize_t result)
{
    return result == 0 ? ERROR_DEVICE_NOT_CONNECTED : win32::ErrorFromErrno(errno);
}

} // namespace

// A read that already holds bytes when the device breaks returns them with success; the
// next call reports the break.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return FALSE;
    if (buffer == nullptr && toRead > 0)
        return Complete(overlapped, read, 0, ERROR_INVALID_PARAMETER);
    auto* bytes = static_cast<unsigned char*>(buffer);
    win32::ReadDeadline deadline(port->Timeouts, toRead, win32::Clock::now());
    DWORD got = 0;
    // read() gives 0 both for "nothing yet" (a line set to return at once) and for a hung-up
    // device; only after poll() has called the line readable does 0 mean the device is gone.
    bool saidReadable = false;
    while (got < toRead) {
        const ssize_t result = ::read(port->Fd(), bytes + got, toRead - got);
        if (result > 0) {
            got += DWORD(result);
            saidReadable = false;
            if (deadline.ByteArrived(got, win32::Clock::now()))
                break;
            continue;
        }
        if (result < 0 && errno == EINTR)
            continue;
        const bool nothingYet = result == 0 ? !saidReadable : errno == EAGAIN;
        if (!nothingYet)
            return Complete(overlapped, read, got, got > 0 ? ERROR_SUCCESS : ErrorOfBrokenTransfer(result));
        const auto readiness = win32::WaitUntilReady(port->Fd(), POLLIN, deadline.Next());
        if (readiness == win32::Readiness::Ready) {
            saidReadable = true;
            continue;
        }
        if (readiness == win32::Readiness::HungUp && got == 0)
            return Complete(overlapped, read, 0, ERROR_DEVICE_NOT_CONNECTED);
        if (readiness == win32::Readiness::Failed && got == 0)
            return Complete(overlapped, read, 0, win32::ErrorFromErrno(errno));
        break;
    }
    return Complete(overlapped, read, got, ERROR_SUCCESS);
}

// Writes have no time limit here (the port's write time-outs are not used): the whole buffer
// goes out, or the call fails when the device breaks.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return FALSE;
    if (buffer == nullptr && toWrite > 0)
        return Complete(overlapped, written, 0, ERROR_INVALID_PARAMETER);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    DWORD done = 0;
    while (done < toWrite) {
        const ssize_t result = ::write(port->Fd(), bytes + done, toWrite - done);
        if (result > 0) {
            done += DWORD(result);
            continue;
        }
        if (result < 0 && errno == EINTR)
            continue;
        if (result == 0 || errno != EAGAIN)
            return Complete(overlapped, written, done, ErrorOfBrokenTransfer(result));
        const auto readiness = win32::WaitUntilReady(port->Fd(), POLLOUT, std::nullopt);
        if (readiness == win32::Readiness::HungUp)
            return Complete(overlapped, written, done, ERROR_DEVICE_NOT_CONNECTED);
        if (readiness == win32::Readiness::Failed)
            return Complete(overlapped, written, done, win32::ErrorFromErrno(errno));
    }
    return Complete(overlapped, written, done, ERROR_SUCCESS);
}

BOOL GetOverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD transferred, BOOL)
{
    if (win32::FromHandle<win32::SerialPort>(file) == nullptr)
        return FALSE;
    if (overlapped == nullptr)
        return win32::Fail(ERROR_INVALID_PARAMETER);
    if (transferred != nullptr)
        *transferred = DWORD(overlapped->InternalHigh);
    return overlapped->Internal == ERROR_SUCCESS ? TRUE : win32::Fail(DWORD(overlapped->Internal));
}
