// StrToInt on any text: it converts or raises EConvertError, never anything else. The value
// is checked against a reference reading of the documented rules, spelled independently of
// the parser, and the canonical forms of every value read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "SysUtils.h"

namespace {

std::string WithoutLeadingZeros(const std::string& digits)
{
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

std::optional<int> ReferenceValue(const std::string& text)
{
    static const std::regex decimal(" *([+-]?)([0-9]+)");
    static const std::regex hexadecimal(" *(?:\\$|0x|0X|x|X)([0-9a-fA-F]+)");
    std::smatch parts;
    if (std::regex_match(text, parts, hexadecimal)) {
        const std::string digits = WithoutLeadingZeros(parts[1]);
        if (digits.size() > 8) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(std::stoull("0" + digits, nullptr, 16)));
    }
    if (std::regex_match(text, parts, decimal)) {
        const std::string digits = WithoutLeadingZeros(parts[2]);
        if (digits.size() > 10) return std::nullopt;
        const long long magnitude = std::stoll("0" + digits);
        const long long value = parts[1] == "-" ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int>(value);
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> expected = ReferenceValue(text);
    try {
        const int value = StrToInt(text);
        if (expected != value) std::abort();
        if (StrToInt(IntToStr(value)) != value) std::abort();
        if (StrToInt("$" + IntToHex(value, 8)) != value) std::abort();
    } catch (const EConvertError& e) {
        if (expected) std::abort();
        if (e.Message() != "'" + text + "' is not a valid integer value") std::abort();
    }
    return 0;
}
