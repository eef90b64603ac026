// The text FormatMessageA gives for an error code, as the engine asks for it.
#pragma once

#include "Win32.h"

#include <string>

inline std::string SystemText(DWORD code)
{
    LPSTR text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text),
                                        0, nullptr);
    if (text == nullptr)
        return {};
    std::string result(text, length);
    LocalFree(text);
    return result;
}
