/*
 * Checks that SetCommState puts a definition on a real terminal. A COM port is opened on a
 * pseudo-terminal, the line is applied, and the settings are read at the master with tcgetattr.
 * Speed and stop bits follow the definition; the line is always raw, 8-bit, receiving and without
 * modem control or flow control. A speed the terminal refuses makes SetCommState fail and leaves
 * the old line in place.
 */
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <termios.h>

namespace {

// A pseudo-terminal keeps the speed and stop bits of a line, not its data bits or parity.
struct SettingsCase {
    const char* definition;
    speed_t speed;
    bool extraStop;
};

class AppliedSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(AppliedSettings, ReachTheTerminal)
{
    const SettingsCase& c = GetParam();
    PseudoTerminal terminal;
    HANDLE port = CreateFileA(terminal.PortName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DCB dcb;
    // GetCommState fills the DCB first, so members the definition does not set come from the port
    // rather than from whatever the DCB held.
    ASSERT_TRUE(GetCommState(port, &dcb));
    ASSERT_TRUE(BuildCommDCBA(c.definition, &dcb));
    ASSERT_TRUE(SetCommState(port, &dcb)) << GetLastError();

    termios settings{};
    ASSERT_EQ(tcgetattr(terminal.Master(), &settings), 0); // the master shows the port's settings
    EXPECT_EQ(cfgetospeed(&settings), c.speed);
    EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, c.extraStop);
    // Whatever the definition asks, the master shows CS8, no parity, no RTS/CTS, and CLOCAL and
    // CREAD set.
    EXPECT_EQ(settings.c_cflag & (CSIZE | PARENB | CRTSCTS | CLOCAL | CREAD), CS8 | CLOCAL | CREAD);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);

    DCB readBack;
    ASSERT_TRUE(GetCommState(port, &readBack));
    // Only baud and stop bits are compared, since those are what the terminal keeps.
    EXPECT_EQ(readBack.BaudRate, dcb.BaudRate);
    EXPECT_EQ(readBack.StopBits, dcb.StopBits);
    CloseHandle(port);
}

INSTANTIATE_TEST_SUITE_P(Table, AppliedSettings,
                         testing::Values(SettingsCase{"38400,N,8,1", B38400, false},
                                         SettingsCase{"baud=9600 parity=N data=8 stop=2", B9600, true},
                                         SettingsCase{"115200,N,8,1", B115200, false}));

TEST(SetCommState, ARefusedLineKeepsTheCurrentOne)
{
    PseudoTerminal terminal;
    HANDLE port = OpenRawPort(terminal);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DCB dcb;
    // The parser accepts 12345 because it checks form, not speed; SetCommState refuses it, and the
    // port keeps the 38400 that OpenRawPort set.
    ASSERT_TRUE(BuildCommDCBA("12345,N,8,1", &dcb));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(SetCommState(port, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DCB current;
    ASSERT_TRUE(GetCommState(port, &current));
    EXPECT_EQ(current.BaudRate, 38400u);
    CloseHandle(port);
}

} // namespace
