// The Win32 error code for a POSIX errno, and setting the thread's last error from errno.
#pragma once

#include "Win32.h"

namespace win32 {

DWORD ErrorFromErrno(int error);

// SetLastError(ErrorFromErrno(errno)); returns FALSE so that callers can `return FailFromErrno();`.
BOOL FailFromErrno();

// SetLastError(code); returns FALSE.
BOOL Fail(DWORD code);

} // namespace win32
