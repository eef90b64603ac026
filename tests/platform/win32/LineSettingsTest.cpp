/*
 * Tests win32::ApplyLine, which turns a DCB into termios settings, and win32::ReadLine, which
 * turns them back into a DCB. The settings start with flow control, line editing, echo, signals,
 * parity and CS7 set, so the checks show ApplyLine clearing or replacing each of them. The
 * read-back must match the parsed DCB in baud, parity, size and stop bits, and must have flow
 * control off. Lines that BuildCommDCBA accepts but the terminal cannot carry make ApplyLine
 * return false.
 */
#include "LineSettings.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* definition;
    speed_t speed;
    tcflag_t size;
    tcflag_t parity; // PARENB, PARODD, CMSPAR
    bool extraStop;
};

class LinesAsTerminalSettings : public testing::TestWithParam<LineCase> {};

TEST_P(LinesAsTerminalSettings, AreRawWithoutFlowControlAndReadBack)
{
    const LineCase& c = GetParam();
    DCB dcb;
    ASSERT_TRUE(BuildCommDCBA(c.definition, &dcb));
    termios settings{};
    settings.c_iflag = IXON | IXOFF | ICRNL;
    settings.c_lflag = ICANON | ECHO | ISIG;
    settings.c_cflag = CRTSCTS | PARENB | CS7;
    ASSERT_TRUE(win32::ApplyLine(dcb, settings));

    EXPECT_EQ(cfgetospeed(&settings), c.speed);
    // Input and output speeds are both set to the line's baud rate.
    EXPECT_EQ(cfgetispeed(&settings), c.speed);
    EXPECT_EQ(settings.c_cflag & CSIZE, c.size);
    EXPECT_EQ(settings.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
    EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, c.extraStop);
    EXPECT_EQ(settings.c_cflag & (CLOCAL | CREAD | CRTSCTS), CLOCAL | CREAD);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);

    DCB readBack;
    win32::ReadLine(settings, readBack);
    EXPECT_EQ(readBack.BaudRate, dcb.BaudRate);
    EXPECT_EQ(readBack.Parity, dcb.Parity);
    EXPECT_EQ(readBack.ByteSize, dcb.ByteSize);
    EXPECT_EQ(readBack.StopBits, dcb.StopBits);
    EXPECT_EQ(readBack.fOutxCtsFlow | readBack.fOutX | readBack.fInX, 0u);
}

// Mark parity maps to PARENB|PARODD|CMSPAR and space parity to PARENB|CMSPAR; 1.5 stop bits with 5
// data bits sets CSTOPB, as 2 stop bits does.
INSTANTIATE_TEST_SUITE_P(Table, LinesAsTerminalSettings,
                         testing::Values(LineCase{"38400,N,8,1", B38400, CS8, 0, false},
                                         LineCase{"9600,E,7,2", B9600, CS7, PARENB, true},
                                         LineCase{"115200,O,6,1", B115200, CS6, PARENB | PARODD, false},
                                         LineCase{"1200,M,8,1", B1200, CS8, PARENB | PARODD | CMSPAR, false},
                                         LineCase{"300,S,5,1.5", B300, CS5, PARENB | CMSPAR, true}));

// An unsupported speed, and the two mixes of data and stop bits that Windows refuses.
class RefusedLines : public testing::TestWithParam<const char*> {};

TEST_P(RefusedLines, AreNotApplied)
{
    DCB dcb;
    ASSERT_TRUE(BuildCommDCBA(GetParam(), &dcb));
    termios settings{};
    EXPECT_FALSE(win32::ApplyLine(dcb, settings));
}

// The refused mixes are 1.5 stop bits with 8 data bits and 2 stop bits with 5 data bits.
INSTANTIATE_TEST_SUITE_P(Table, RefusedLines, testing::Values("12345,N,8,1", "9600,N,8,1.5", "9600,N,5,2"));

} // namespace
