// Integers to decimal and hexadecimal text.
#include <cstdint>
#include <cstdio>
#include <limits>

#include "SysUtils.h"

AnsiString IntToStr(long long value)
{
    return std::to_string(value);
}

AnsiString IntToHex(long long value, int digits)
{
    // Only negatives are affected: -1 takes the 32-bit path and gives "FFFFFFFF", while
    // -2147483649 lies below the range and gives "FFFFFFFF7FFFFFFF".
    const bool fitsInt32 = value >= std::numeric_limits<std::int32_t>::min();
    const unsigned long long bits = value < 0 && fitsInt32
        ? static_cast<std::uint32_t>(value)
        : static_cast<unsigned long long>(value);
    // Sixteen digits cover 64 bits, plus the terminating NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%llX", bits);
    AnsiString text(hex);
    // Only pads with leading zeros; a wider value is never cut.
    if (digits > static_cast<int>(text.size())) text.insert(0, digits - text.size(), '0');
    return text;
}
