// Text to integer with the class library's rules.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "SysUtils.h"

namespace {

[[noreturn]] void RaiseNotAnInteger(const AnsiString& text)
{
    throw EConvertError("'" + text + "' is not a valid integer value");
}

// Parses all of `digits` in `base`; false when a character is not a digit or the value
// does not fit.
template <typename Number>
bool ParseWhole(std::string_view digits, int base, Number& value)
{
    if (digits.empty()) return false;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    return error == std::errc() && stop == end;
}

// The digits after a hexadecimal prefix, or nothing when the text has no such prefix.
bool StripHexPrefix(std::string_view& text)
{
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace

int StrToInt(const AnsiString& text)
{
    std::string_view rest(text);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));

    if (StripHexPrefix(rest)) {
        std::uint32_t bits = 0;
        if (!ParseWhole(rest, 16, bits)) RaiseNotAnInteger(text);
        return static_cast<int>(bits);
    }

    bool negative = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Unsigned parsing: from_chars would otherwise take a second sign after the first.
    std::uint64_t magnitude = 0;
    if (!ParseWhole(rest, 10, magnitude)) RaiseNotAnInteger(text);
    const std::uint64_t limit =
        std::uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) RaiseNotAnInteger(text);
    return static_cast<int>(negative ? -std::int64_t(magnitude) : std::int64_t(magnitude));
}
