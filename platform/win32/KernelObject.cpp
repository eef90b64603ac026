/*
 * Deletes the object behind a handle of any kind.
 */
#include "KernelObject.h"

BOOL CloseHandle(HANDLE handle)
{
    auto* object = win32::FromHandle<win32::KernelObject>(handle);
    if (object == nullptr)
        return FALSE;
    delete object;
    return TRUE;
}
