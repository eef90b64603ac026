/*
 * Keeps the last error per thread and maps POSIX errno values to Win32 codes; FailFromErrno reads
 * errno at once, so it must run before any other call can change errno.
 */
#include "ErrorCodes.h"

#include <cerrno>

namespace {
// Each thread sees only its own code.
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD code) { lastError = code; }

namespace win32 {

DWORD ErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOTTY:
        return ERROR_INVALID_FUNCTION;
    case EIO:
    case ENXIO:
    case ENODEV:
        return ERROR_DEVICE_NOT_CONNECTED;
    default:
        // Any other errno keeps its value in the low bits under APPLICATION_ERROR_BIT, so
        // FormatMessageA can still give its text.
        return APPLICATION_ERROR_BIT | DWORD(error);
    }
}

BOOL FailFromErrno() { return Fail(ErrorFromErrno(errno)); }

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

} // namespace win32
