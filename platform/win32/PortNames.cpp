/*
 * Maps a Windows COM name to a Linux device path: ComNumber parses the number, then either the
 * folder named by the environment variable or Wine's default numbering picks the path.
 */
#include "PortNames.h"

#include "Win32.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace win32 {
namespace {

// The n of "\\.\COMn" ("COM" in any case, as Windows device names are); n from 1, no leading zero.
std::optional<unsigned> ComNumber(std::string_view name)
{
    constexpr std::string_view devicePrefix = "\\\\.\\";
    if (!name.starts_with(devicePrefix))
        return std::nullopt;
    name.remove_prefix(devicePrefix.size());
    if (name.size() < 4)
        return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if ((name[i] | 0x20) != "com"[i])
            return std::nullopt;
    name.remove_prefix(3);
    // The size check above leaves at least one character here; "COM0" and "COM01" are refused, so
    // the number is at least 1.
    if (name.front() == '0')
        return std::nullopt;
    unsigned number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // Trailing characters, or a number too large for unsigned, reject the name.
    if (error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return number;
}

std::optional<std::string> WineDefaultDevice(unsigned number)
{
    constexpr unsigned portsPerFamily = 32;
    constexpr const char* families[] = {"/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM"};
    // Example: COM33 gives family (33-1)/32 = 1, /dev/ttyUSB, and index (33-1)%32 = 0.
    const unsigned family = (number - 1) / portsPerFamily;
    if (family >= std::size(families))
        return std::nullopt;
    return families[family] + std::to_string((number - 1) % portsPerFamily);
}

} // namespace

std::optional<std::string> ComPortDevice(const char* name)
{
    if (name == nullptr)
        return std::nullopt;
    const auto number = ComNumber(name);
    if (!number)
        return std::nullopt;
    const char* linkFolder = std::getenv(COM_PORT_DIR_VARIABLE);
    if (linkFolder != nullptr && *linkFolder != '\0')
        return std::string(linkFolder) + "/com" + std::to_string(*number);
    return WineDefaultDevice(*number);
}

} // namespace win32
