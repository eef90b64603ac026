/*
 * Fills a serial port's DCB from a text definition for BuildCommDCBA. The trimmed text is read in
 * one of two forms, chosen by whether it holds '=': four comma-separated fields that must all
 * parse, or blank-separated key=value items, some of which may be left out. Either parser yields a
 * LineDefinition whose unset members leave the DCB's current values in place. A null argument or
 * rejected text returns through win32::Fail with ERROR_INVALID_PARAMETER before the DCB is
 * written.
 */
#include "ErrorCodes.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The line members that a definition sets; only these are written into the caller's DCB.
struct LineDefinition {
    std::optional<DWORD> baud;
    std::optional<BYTE> parity;
    std::optional<BYTE> byteSize;
    std::optional<BYTE> stopBits;
};

bool SameLetters(std::string_view text, std::string_view lowerCase)
{
    // Setting bit 0x20 turns 'A'..'Z' into 'a'..'z', so "BAUD" and "Baud" match "baud"; lengths
    // must be equal.
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                      [](char a, char b) { return (a | 0x20) == b; });
}

std::optional<DWORD> ParseBaud(std::string_view text)
{
    DWORD baud = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), baud);
    // from_chars takes no sign, so "-1" and "+9600" fail, as do "9600x", values above DWORD and 0.
    if (error != std::errc() || end != text.data() + text.size() || baud == 0)
        return std::nullopt;
    return baud;
}

std::optional<BYTE> ParseParity(std::string_view text)
{
    constexpr std::string_view letters = "noems"; // in the order of NOPARITY .. SPACEPARITY
    if (text.size() != 1)
        return std::nullopt;
    // Example: "e" or "E" is found at 2, the value written as Parity.
    const auto index = letters.find(char(text.front() | 0x20));
    if (index == std::string_view::npos)
        return std::nullopt;
    return BYTE(index);
}

std::optional<BYTE> ParseByteSize(std::string_view text)
{
    // Example: "8" gives 8; "4", "9" and "08" are rejected.
    if (text.size() != 1 || text.front() < '5' || text.front() > '8')
        return std::nullopt;
    return BYTE(text.front() - '0');
}

std::optional<BYTE> ParseStopBits(std::string_view text)
{
    // Only these exact texts match; "2.0" or " 1" is rejected.
    if (text == "1")
        return ONESTOPBIT;
    if (text == "1.5")
        return ONE5STOPBITS;
    if (text == "2")
        return TWOSTOPBITS;
    return std::nullopt;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        // Empty parts are kept: "a,,b" gives three parts and a trailing comma an empty last part.
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// "38400,N,8,1": all four fields, no blanks within.
std::optional<LineDefinition> ParseFields(std::string_view text)
{
    const auto fields = Split(text, ',');
    // So "38400,N,8,1," (five fields) or "38400,N,8" fails.
    if (fields.size() != 4)
        return std::nullopt;
    LineDefinition line{ParseBaud(fields[0]), ParseParity(fields[1]), ParseByteSize(fields[2]),
                        ParseStopBits(fields[3])};
    if (!line.baud || !line.parity || !line.byteSize || !line.stopBits)
        return std::nullopt;
    return line;
}

// "baud=38400 parity=N data=8 stop=1": keys in any order and case, each at most once,
// separated by blanks; a key left out leaves its member as it was.
std::optional<LineDefinition> ParseKeys(std::string_view text)
{
    LineDefinition line;
    for (std::string_view item : Split(text, ' ')) {
        // Runs of blanks split into empty items, which are skipped.
        if (item.empty())
            continue;
        const auto equals = item.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        // A repeated key or a bad value matches no branch and reaches the rejection below;
        // "baud=9600 baud=4800" fails at the second item.
        if (SameLetters(key, "baud") && !line.baud && (line.baud = ParseBaud(value)))
            continue;
        if (SameLetters(key, "parity") && !line.parity && (line.parity = ParseParity(value)))
            continue;
        if (SameLetters(key, "data") && !line.byteSize && (line.byteSize = ParseByteSize(value)))
            continue;
        if (SameLetters(key, "stop") && !line.stopBits && (line.stopBits = ParseStopBits(value)))
            continue;
        return std::nullopt;
    }
    if (!line.baud && !line.parity && !line.byteSize && !line.stopBits)
        return std::nullopt;
    return line;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // Blanks only, not tabs: "  9600,N,8,1 " becomes "9600,N,8,1".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Besides the line members, the flow control is switched off (as Windows does unless the
// text asks for it, which these forms cannot). A rejected text leaves the DCB untouched.
BOOL BuildCommDCBA(LPCSTR definition, LPDCB dcb)
{
    if (definition == nullptr || dcb == nullptr)
        return win32::Fail(ERROR_INVALID_PARAMETER);
    const std::string_view text = Trimmed(definition);
    // Any '=' selects the key form, so "9600,N,8,1 stop=1" goes to ParseKeys and fails there.
    const auto line = text.find('=') == std::string_view::npos ? ParseFields(text) : ParseKeys(text);
    if (!line)
        return win32::Fail(ERROR_INVALID_PARAMETER);
    dcb->DCBlength = sizeof(DCB);
    dcb->fBinary = 1;
    dcb->BaudRate = line->baud.value_or(dcb->BaudRate);
    dcb->Parity = line->parity.value_or(dcb->Parity);
    // Follows the resulting Parity, one kept from before included: "baud=9600" on a DCB set to
    // EVENPARITY gives fParity 1.
    dcb->fParity = dcb->Parity != NOPARITY;
    dcb->ByteSize = line->byteSize.value_or(dcb->ByteSize);
    dcb->StopBits = line->stopBits.value_or(dcb->StopBits);
    dcb->fOutxCtsFlow = 0;
    dcb->fOutxDsrFlow = 0;
    dcb->fDsrSensitivity = 0;
    dcb->fOutX = 0;
    dcb->fInX = 0;
    return TRUE;
}
