/*
 * Creates a unique temporary folder for port links, points COM_PORT_DIR_VARIABLE at it, and on
 * destruction restores the previous value (or unsets it) and deletes the folder. Link adds a comN
 * symbolic link to a device.
 */
#include "PortFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "Win32.h"

PortFolder::PortFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rfid-ports.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a port folder");
    path_ = pattern;
    if (const char* previous = std::getenv(COM_PORT_DIR_VARIABLE)) {
        hadPrevious_ = true;
        previous_ = previous;
    }
    setenv(COM_PORT_DIR_VARIABLE, path_.c_str(), 1);
}

PortFolder::~PortFolder()
{
    if (hadPrevious_) {
        setenv(COM_PORT_DIR_VARIABLE, previous_.c_str(), 1);
    } else {
        unsetenv(COM_PORT_DIR_VARIABLE);
    }
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
}

void PortFolder::Link(int comNumber, const std::string& device)
{
    std::filesystem::create_symlink(device, std::filesystem::path(path_) / ("com" + std::to_string(comNumber)));
}
