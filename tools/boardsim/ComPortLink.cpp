/*
 * Exposes a device under a COM port name. A fresh temporary folder gets a comN symlink to the
 * device, and the environment variable the platform layer reads points at that folder for the
 * object's lifetime. The destructor restores any earlier value or removes the variable, then
 * deletes the link and folder.
 */
#include "SimulatedBoard.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace boardsim {
namespace {

// The platform layer's variable naming the folder of comN links.
constexpr const char* comPortDirVariable = "RFID_COM_PORT_DIR";

}  // namespace

ComPortLink::ComPortLink(const std::string& device, int comNumber) : comNumber_(comNumber) {
    std::string pattern = "/tmp/rfid-boardsim-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so the string then holds the created folder's name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    folder_ = pattern;
    link_ = folder_ + "/com" + std::to_string(comNumber);
    if (symlink(device.c_str(), link_.c_str()) != 0) {
        const int error = errno;
        // The folder is removed here because no destructor runs when a constructor throws.
        rmdir(folder_.c_str());
        throw std::system_error(error, std::generic_category(), "symlink");
    }
    if (const char* previous = std::getenv(comPortDirVariable)) {
        hadPrevious_ = true;
        previous_ = previous;
    }
    setenv(comPortDirVariable, folder_.c_str(), 1);
}

ComPortLink::~ComPortLink() {
    if (hadPrevious_)
        setenv(comPortDirVariable, previous_.c_str(), 1);
    else
        unsetenv(comPortDirVariable);
    unlink(link_.c_str());
    rmdir(folder_.c_str());
}

// A comNumber of 3 gives the link com3 and the name COM3.
std::string ComPortLink::PortName() const { return "COM" + std::to_string(comNumber_); }

}  // namespace boardsim
