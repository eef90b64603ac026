/*
 * Tests how win32::ComPortDevice maps "\\.\COMn" names to device paths. Without the folder
 * variable, COM1–32 map to /dev/ttyS0–31, COM33–64 to ttyUSB0–31 and COM65–96 to ttyACM0–31.
 * Anything else is no port: leading zeros, other characters, other prefixes, overflow and n above
 * 96. With the variable set, any n from 1 up maps to "com<n>" in that folder, and CreateFileA
 * reports ERROR_FILE_NOT_FOUND for a device name that is not a COM port.
 */
#include "PortNames.h"
#include "Win32.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct NameCase {
    const char* name;
    const char* device; // nullptr: not a port
};

class DefaultPortNames : public testing::TestWithParam<NameCase> {
protected:
    // The variable is cleared so the default numbering applies whatever the environment holds.
    void SetUp() override { unsetenv(COM_PORT_DIR_VARIABLE); }
};

TEST_P(DefaultPortNames, FollowWineNumbering)
{
    const auto device = win32::ComPortDevice(GetParam().name);
    // The message after << runs only when the expectation fails, that is, when a value is present,
    // so *device is then safe to print.
    if (GetParam().device == nullptr)
        EXPECT_FALSE(device.has_value()) << *device;
    else
        EXPECT_EQ(device.value_or("(none)"), GetParam().device);
}

// For example, COM33 is 33 − 32 = 1st of the USB range, so ttyUSB0; "com5" shows the prefix
// matches in any case and gives ttyS4.
INSTANTIATE_TEST_SUITE_P(Table, DefaultPortNames,
                         testing::Values(NameCase{"\\\\.\\COM1", "/dev/ttyS0"},
                                         NameCase{"\\\\.\\COM32", "/dev/ttyS31"},
                                         NameCase{"\\\\.\\COM33", "/dev/ttyUSB0"},
                                         NameCase{"\\\\.\\COM64", "/dev/ttyUSB31"},
                                         NameCase{"\\\\.\\COM65", "/dev/ttyACM0"},
                                         NameCase{"\\\\.\\COM96", "/dev/ttyACM31"},
                                         NameCase{"\\\\.\\com5", "/dev/ttyS4"},
                                         NameCase{"\\\\.\\COM97", nullptr},
                                         NameCase{"\\\\.\\COM255", nullptr},
                                         NameCase{"\\\\.\\COM0", nullptr},
                                         NameCase{"\\\\.\\COM01", nullptr},
                                         NameCase{"\\\\.\\COM", nullptr},
                                         NameCase{"\\\\.\\COM3x", nullptr},
                                         NameCase{"\\\\.\\COM-3", nullptr},
                                         NameCase{"\\\\.\\COM99999999999", nullptr},
                                         NameCase{"\\\\.\\LPT1", nullptr},
                                         NameCase{"COM3", nullptr},
                                         NameCase{"/dev/ttyS0", nullptr},
                                         NameCase{"", nullptr}));

TEST(LinkedPortNames, AnyNumberLeadsToItsLinkInTheFolder)
{
    setenv(COM_PORT_DIR_VARIABLE, "/somewhere/ports", 1);
    // The link name is lower-case "com" plus the number; numbers above 96 such as 200 are allowed
    // here, but 0 is still rejected.
    EXPECT_EQ(win32::ComPortDevice("\\\\.\\COM1").value_or(""), "/somewhere/ports/com1");
    EXPECT_EQ(win32::ComPortDevice("\\\\.\\COM200").value_or(""), "/somewhere/ports/com200");
    EXPECT_FALSE(win32::ComPortDevice("\\\\.\\COM0").has_value());
    unsetenv(COM_PORT_DIR_VARIABLE);
}

TEST(LinkedPortNames, UnknownNameIsNotFound)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFileA("\\\\.\\PRN", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

} // namespace
