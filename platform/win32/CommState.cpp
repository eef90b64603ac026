#include "ErrorCodes.h"
#include "LineSettings.h"
#include "SerialPort.h"

BOOL GetCommState(HANDLE file, LPDCB dcb)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return FALSE;
    if (dcb == nullptr)
        return win32::Fail(ERROR_INVALID_PARAMETER);
    termios settings{};
    if (tcgetattr(port->Fd(), &settings) != 0)
        return win32::FailFromErrno();
    win32::ReadLine(settings, *dcb);
    return TRUE;
}

// A pseudo-terminal keeps only some of the line (always 8 data bits, no parity) and says
// nothing of it; GetCommState then shows what the device took.
BOOL SetCommState(HANDLE file, LPDCB dcb)
{
    auto* port = win32::FromHandle<win32::SerialPort>(file);
    if (port == nullptr)
        return FALSE;
    if (dcb == nullptr)
        return win32::Fail(ERROR_INVALID_PARAMETER);
    termios settings{};
    if (tcgetattr(port->Fd(), &settings) != 0)
        return win32::FailFromErrno();
    if (!win32::ApplyLine(*dcb, settings))
        return win32::Fail(ERROR_INVALID_PARAMETER);
    if (tcsetattr(port->Fd(), TCSANOW, &settings) != 0)
        return win32::FailFromErrno();
    return TRUE;
}
