// What a HANDLE points at: a heap object of one of a few kinds (serial port, event).
// CloseHandle deletes any kind; each call checks that it got the kind it works on.
#pragma once

#include "Win32.h"

namespace win32 {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

inline HANDLE ToHandle(KernelObject* object) { return object; }

// The object behind a handle if it is of kind T; otherwise nullptr with ERROR_INVALID_HANDLE.
template <typename T>
T* FromHandle(HANDLE handle)
{
    T* object = nullptr;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        object = dynamic_cast<T*>(static_cast<KernelObject*>(handle));
    if (object == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

} // namespace win32
