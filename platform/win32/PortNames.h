// Which Linux device a Windows serial-port name ("\\.\COMn") stands for.
#pragma once

#include <optional>
#include <string>

namespace win32 {

// The device path for `name`, or nothing when `name` is no COM port or that number has no
// device. With RFID_COM_PORT_DIR set to a folder, the link "comN" in it is the device
// (whether the link leads anywhere is found out by opening it); otherwise Wine's default
// numbering: COM1-32 /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31, COM65-96 /dev/ttyACM0-31.
std::optional<std::string> ComPortDevice(const char* name);

} // namespace win32
