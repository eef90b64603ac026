#include "Win32.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The English texts of the codes this layer reports, ending in CR LF as the system's do.
std::string SystemText(DWORD code)
{
    switch (code) {
    case ERROR_SUCCESS:
        return "The operation completed successfully.\r\n";
    case ERROR_INVALID_FUNCTION:
        return "Incorrect function.\r\n";
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified.\r\n";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.\r\n";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid.\r\n";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "Not enough memory resources are available to process this command.\r\n";
    case ERROR_GEN_FAILURE:
        return "A device attached to the system is not functioning.\r\n";
    case ERROR_SHARING_VIOLATION:
        return "The process cannot access the file because it is being used by another process.\r\n";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect.\r\n";
    case ERROR_INSUFFICIENT_BUFFER:
        return "The data area passed to a system call is too small.\r\n";
    case ERROR_OPERATION_ABORTED:
        return "The I/O operation has been aborted because of either a thread exit or an application "
               "request.\r\n";
    case ERROR_IO_PENDING:
        return "Overlapped I/O operation is in progress.\r\n";
    case ERROR_DEVICE_NOT_CONNECTED:
        return "The device is not connected.\r\n";
    }
    if ((code & APPLICATION_ERROR_BIT) != 0) {
        char scratch[128];
        return std::string(strerror_r(int(code & ~APPLICATION_ERROR_BIT), scratch, sizeof scratch)) +
               ".\r\n";
    }
    // Left to us: a code without a text of its own still gets a readable one.
    return "Unknown error " + std::to_string(code) + ".\r\n";
}

} // namespace

// Only texts from the system table are given (FORMAT_MESSAGE_FROM_SYSTEM); they have no
// inserts, so FORMAT_MESSAGE_IGNORE_INSERTS changes nothing and the language is not looked at.
DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, void*)
{
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string text = SystemText(messageId);
    const std::size_t needed = text.size() + 1;
    char* target = buffer;
    if ((flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
        // `buffer` is then the address of the caller's pointer; `size` is a minimum to allocate.
        target = static_cast<char*>(std::malloc(needed > size ? needed : size));
        if (target == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        *reinterpret_cast<char**>(buffer) = target;
    } else if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(target, text.c_str(), needed);
    return DWORD(text.size());
}

HLOCAL LocalFree(HLOCAL memory)
{
    std::free(memory);
    return nullptr;
}
