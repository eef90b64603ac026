/*
 * Tests the SysUtils conversions against tables of cases. StrToInt accepts leading spaces, one
 * sign, and hexadecimal with $, 0x or x in either case, and rejects everything else with an
 * EConvertError naming the text. IntToStr writes decimal down to LLONG_MIN, and IntToHex writes
 * upper case padded to a minimum width. FormatFloat fills a pattern of 0 and # places with literal
 * text around it. FileExists is true only for regular files, and TimeOfDayText must look like a
 * 24-hour clock.
 */
#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "SysUtils.h"
#include "TempFolderTest.h"

namespace {

struct Conversion {
    const char* text;
    int value;
};

class StrToIntConverts : public testing::TestWithParam<Conversion> {};

TEST_P(StrToIntConverts, ToTheValue)
{
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Hex is read as 32 bits, so $FFFFFFFF is -1, and nine digits still pass when the value fits, as
// in $000000010 = 16.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntConverts,
    testing::Values(Conversion{" 12", 12}, Conversion{"-5", -5}, Conversion{"+7", 7},
                    Conversion{"$1F", 31}, Conversion{"0x1f", 31}, Conversion{"X10", 16},
                    Conversion{"x0a", 10}, Conversion{"0Xff", 255}, Conversion{"0", 0},
                    Conversion{"2147483647", INT_MAX}, Conversion{"-2147483648", INT_MIN},
                    Conversion{"007", 7}, Conversion{"$FFFFFFFF", -1},
                    Conversion{"$000000010", 16}, Conversion{"   -0", 0}));

class StrToIntRejects : public testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, WithAConversionError)
{
    const std::string text = GetParam();
    try {
        StrToInt(text);
        FAIL() << "converted '" << text << "'";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
    }
}

// Rejected: any trailing character or leading non-space, a sign before or after a hex prefix, a
// hex value over 32 bits, and decimals outside int range such as 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntRejects,
    testing::Values("12 ", "1.5", "x", "- 1", "", "$", "2147483648", "-2147483649", "   ",
                    "0x", "$100000000", "-$1F", "+-5", "--5", "\t5", "12abc", "abc",
                    "99999999999999999999", "$-1", "0x+1", "1\n"));

TEST(IntToStr, WritesDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(LLONG_MIN), "-9223372036854775808");
}

struct HexCase {
    long long value;
    int digits;
    const char* text;
};

class IntToHexWrites : public testing::TestWithParam<HexCase> {};

TEST_P(IntToHexWrites, UpperCaseWithAtLeastTheDigits)
{
    EXPECT_EQ(IntToHex(GetParam().value, GetParam().digits), GetParam().text);
}

// Digits is a minimum and never a cut: 0xABC with 2 gives ABC. Negative values in int range print
// as 32 bits (-1 is FFFFFFFF), while LLONG_MIN prints all 16 digits.
INSTANTIATE_TEST_SUITE_P(
    Values, IntToHexWrites,
    testing::Values(HexCase{0, 2, "00"}, HexCase{0x1F, 2, "1F"}, HexCase{0xABC, 2, "ABC"},
                    HexCase{255, 4, "00FF"}, HexCase{0xAB, 0, "AB"}, HexCase{5, 20, "00000000000000000005"},
                    HexCase{-1, 2, "FFFFFFFF"}, HexCase{INT_MIN, 8, "80000000"},
                    HexCase{LLONG_MIN, 0, "8000000000000000"}));

struct FloatCase {
    const char* pattern;
    double value;
    const char* text;
};

class FormatFloatWrites : public testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatWrites, ThePattern)
{
    EXPECT_EQ(FormatFloat(GetParam().pattern, GetParam().value), GetParam().text);
}

// 128 * 3.3 / 255 is about 1.65647, so three places give 1.656. 99.9996 rounds up into a new
// digit, giving 100.000, and -0.0001 rounds to zero and loses its sign. # places drop trailing
// zeros, while extra 0 places pad, so 7 under 000 gives 007.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloatWrites,
    testing::Values(FloatCase{"0.000 V", 3.3, "3.300 V"},
                    FloatCase{"0.000 V", 128 * 3.3 / 255, "1.656 V"},
                    FloatCase{"0.000 V", 1 * 3.3 / 255, "0.013 V"},
                    FloatCase{"0.000 V", 0, "0.000 V"},
                    FloatCase{"0.000 V", 255 * 3.3 / 255, "3.300 V"},
                    FloatCase{"0.000 V", 99.9996, "100.000 V"},
                    // Halves go away from zero, judged on 15 significant digits.
                    FloatCase{"0.00", 1.005, "1.01"}, FloatCase{"0.00", -1.005, "-1.01"},
                    FloatCase{"0.0", 0.25, "0.3"}, FloatCase{"0", 2.5, "3"},
                    FloatCase{"0", -0.5, "-1"}, FloatCase{"0.000", -0.0001, "0.000"},
                    FloatCase{"0.##", 1.5, "1.5"}, FloatCase{"0.##", 2, "2"},
                    FloatCase{"#0.0", 12.34, "12.3"}, FloatCase{"000", 7, "007"},
                    FloatCase{"U = 0.0 mV", 1234.56, "U = 1234.6 mV"}));

using FileExistsTest = TempFolderTest;

// A folder and the empty path both count as absent.
TEST_F(FileExistsTest, OnlyForRegularFiles)
{
    EXPECT_TRUE(FileExists(Write("present.cfg", "x")));
    EXPECT_FALSE(FileExists((folder_ / "absent.cfg").string()));
    EXPECT_FALSE(FileExists(folder_.string()));
    EXPECT_FALSE(FileExists(""));
}

TEST(TimeOfDayText, IsHoursMinutesSeconds)
{
    // Hours 00 to 23, minutes and seconds 00 to 59, each two digits.
    EXPECT_TRUE(std::regex_match(TimeOfDayText(),
                                 std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]")));
}

}  // namespace
