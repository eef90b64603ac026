#include "ErrorCodes.h"
#include "LineSettings.h"
#include "SerialPort.h"

namespace {

// The port behind a handle with its current termios settings; null (the error set) when the
// handle, the DCB or the read of the settings fails.
win32::SerialPort* PortWithSettings(HANDLE file, LPDCB dcb, termios& settings)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return nullptr;
    if (dcb == nullptr) {
        win32::Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (tcgetattr(port->Fd(), &settings) != 0) {
        win32::FailFromErrno();
        return nullptr;
    }
    return port;
}

} // namespace

BOOL GetCommState(HANDLE file, LPDCB dcb)
{
    termios settings{};
    if (PortWithSettings(file, dcb, settings) == nullptr)
        return FALSE;
    win32::ReadLine(settings, *dcb);
    return TRUE;
}

// A pseudo-terminal keeps only some of the line (always 8 data bits, no parity) and says
// nothing of it; GetCommState then shows what the device took.
BOOL SetCommState(HANDLE file, LPDCB dcb)
{
    termios settings{};
    auto* port = PortWithSettings(file, dcb, settings);
    if (port == nullptr)
        return FALSE;
    if (!win32::ApplyLine(*dcb, settings))
        return win32::Fail(ERROR_INVALID_PARAMETER);
    if (tcsetattr(port->Fd(), TCSANOW, &settings) != 0)
        return win32::FailFromErrno();
    return TRUE;
}
