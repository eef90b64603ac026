// BuildCommDCBA on arbitrary text: never crashes, reads nothing outside the text, and either
// refuses with ERROR_INVALID_PARAMETER or gives a line that SetCommState could check.
#include "Win32.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size); // ends at the first NUL, as C text does
    DCB dcb; // as GetCommState gives it for a port at 38400 8N1
    dcb.BaudRate = 38400;
    if (!BuildCommDCBA(text.c_str(), &dcb)) {
        if (GetLastError() != ERROR_INVALID_PARAMETER)
            std::abort();
        return 0;
    }
    if (dcb.BaudRate == 0 || dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > SPACEPARITY ||
        dcb.StopBits > TWOSTOPBITS || dcb.fOutX != 0 || dcb.fInX != 0 || dcb.fOutxCtsFlow != 0)
        std::abort();
    return 0;
}
