/*
 * Checks how BuildCommDCBA parses line definitions in two forms: the positional
 * "baud,parity,data,stop" and space-separated key=value pairs. An accepted text sets baud, parity,
 * data bits and stop bits, sets fBinary and clears the four flow-control flags. A rejected text
 * fails with ERROR_INVALID_PARAMETER and leaves the DCB as it was. The key form changes only the
 * members it names.
 */
#include "Win32.h"

#include <gtest/gtest.h>

namespace {

// One accepted definition, with the DCB values it must produce.
struct LineCase {
    const char* text;
    DWORD baud;
    BYTE parity;
    BYTE byteSize;
    BYTE stopBits;
};

class AcceptedDefinitions : public testing::TestWithParam<LineCase> {};

TEST_P(AcceptedDefinitions, SetTheLineAndSwitchFlowControlOff)
{
    DCB dcb;
    // The flags are set first so the checks show that BuildCommDCBA clears them, not that they
    // started at zero.
    dcb.fOutxCtsFlow = 1;
    dcb.fOutxDsrFlow = 1;
    dcb.fOutX = 1;
    dcb.fInX = 1;
    ASSERT_TRUE(BuildCommDCBA(GetParam().text, &dcb));
    EXPECT_EQ(dcb.BaudRate, GetParam().baud);
    EXPECT_EQ(dcb.Parity, GetParam().parity);
    EXPECT_EQ(dcb.ByteSize, GetParam().byteSize);
    EXPECT_EQ(dcb.StopBits, GetParam().stopBits);
    EXPECT_EQ(dcb.fOutxCtsFlow, 0u);
    EXPECT_EQ(dcb.fOutxDsrFlow, 0u);
    EXPECT_EQ(dcb.fOutX, 0u);
    EXPECT_EQ(dcb.fInX, 0u);
    EXPECT_EQ(dcb.fBinary, 1u);
}

// Parity letters and key names match in any case, keys can come in any order, and spaces around
// the whole text are ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedDefinitions,
    testing::Values(LineCase{"38400,N,8,1", 38400, NOPARITY, 8, ONESTOPBIT},
                    LineCase{"9600,e,7,2", 9600, EVENPARITY, 7, TWOSTOPBITS},
                    LineCase{"115200,O,6,1", 115200, ODDPARITY, 6, ONESTOPBIT},
                    LineCase{"300,M,5,1.5", 300, MARKPARITY, 5, ONE5STOPBITS},
                    LineCase{"1200,S,8,1", 1200, SPACEPARITY, 8, ONESTOPBIT},
                    LineCase{"  38400,N,8,1 ", 38400, NOPARITY, 8, ONESTOPBIT},
                    LineCase{"baud=38400 parity=N data=8 stop=1", 38400, NOPARITY, 8, ONESTOPBIT},
                    LineCase{"STOP=2  Data=7 PARITY=e baud=19200", 19200, EVENPARITY, 7, TWOSTOPBITS}));

class RejectedDefinitions : public testing::TestWithParam<const char*> {};

TEST_P(RejectedDefinitions, FailWithInvalidParameterAndLeaveTheDcb)
{
    DCB dcb;
    // BaudRate is preset so a failed parse can be seen to leave it alone; ByteSize is never set
    // here, and its expected 8 is what a DCB already holds before parsing.
    dcb.BaudRate = 4800;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(BuildCommDCBA(GetParam(), &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(dcb.BaudRate, 4800u);
    EXPECT_EQ(dcb.ByteSize, 8);
}

// Among the rejections: a space before a comma or before "=", zero, signed or overflowing baud
// rates, "1.0" stop bits, a missing or trailing field, and an unknown or repeated key.
INSTANTIATE_TEST_SUITE_P(Table, RejectedDefinitions,
                         testing::Values("", " ", "fast", "38400,Q,8,1", "38400,N,9,1", "38400,N,4,1",
                                         "38400,N,8,3", "38400,N,8,1.0", "38400,N,8", "38400,N,8,1,",
                                         "38400,,8,1", "0,N,8,1", "-1,N,8,1", "+1,N,8,1",
                                         "99999999999,N,8,1", "38400 ,N,8,1", "38400,NO,8,1",
                                         "baud=", "baud=38400 speed=1", "baud=1 baud=2",
                                         "baud=38400 parity=N data=8 stop=1,", "=", "baud =38400"));

// The first call sets all four members; the second names only baud, so 2400 becomes 57600 while E,
// 7 and 2 stay.
TEST(BuildCommDCBA, KeyFormLeavesTheMembersItDoesNotName)
{
    DCB dcb;
    ASSERT_TRUE(BuildCommDCBA("2400,E,7,2", &dcb));
    ASSERT_TRUE(BuildCommDCBA("baud=57600", &dcb));
    EXPECT_EQ(dcb.BaudRate, 57600u);
    EXPECT_EQ(dcb.Parity, EVENPARITY);
    EXPECT_EQ(dcb.ByteSize, 7);
    EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
}

TEST(BuildCommDCBA, MissingArgumentsAreInvalid)
{
    DCB dcb;
    // A null text or a null DCB each fail with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(BuildCommDCBA(nullptr, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(BuildCommDCBA("38400,N,8,1", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
