/*
 * Checks the checksum, CRC and text-conversion routines with fixed inputs. It covers counts that
 * are zero, negative or out of range, and malformed hex text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Commonroutines.h"

namespace {

// The ASCII digits "123456789", the usual CRC check input.
const std::uint8_t Digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

TEST(Commonroutines, CrcCheckValues)
{
    EXPECT_EQ(Crc16X25(Digits, 9), 0x906E);
    EXPECT_EQ(ReplyCrc(Digits, 9), 0x906E);
    EXPECT_EQ(Crc16Cms(Digits, 9), 0xAEE7);
    EXPECT_EQ(Crc16Poly9025(Digits, 9), 0xA304);
}

TEST(Commonroutines, CrcEdgeCounts)
{
    // An empty input yields 0x0000 from the X25 CRC and 0xFFFF from the other two.
    EXPECT_EQ(Crc16X25(Digits, 0), 0x0000);
    EXPECT_EQ(Crc16Cms(Digits, 0), 0xFFFF);
    EXPECT_EQ(Crc16Poly9025(Digits, 0), 0xFFFF);
    // 200 as a signed 8-bit count is negative: no byte is processed (nor read).
    EXPECT_EQ(Crc16Cms(Digits, static_cast<std::int8_t>(200)), 0xFFFF);
    EXPECT_EQ(Crc16X25(Digits, static_cast<std::int8_t>(200)), 0x0000);
    // ReplyCrc passes on the low 8 bits: 256 + 9 processes the nine digits.
    EXPECT_EQ(ReplyCrc(Digits, 256 + 9), 0x906E);
}

TEST(Commonroutines, XorChecksum)
{
    const std::uint8_t flush[] = {0x03, 0x74, 0x55};
    // Covers all but the last byte: 0x03 ^ 0x74 = 0x77, and 0x55 is left out.
    EXPECT_EQ(XorChecksum(flush, 3), 0x77);
    // With one byte, nothing is combined, so the result is 0.
    EXPECT_EQ(XorChecksum(flush, 1), 0);
    EXPECT_EQ(XorChecksum(flush, 0), 0);
}

struct HexToInt64Case {
    const char* text;
    std::int64_t value;
};

TEST(Commonroutines, HexToInt64)
{
    // Digits may be either case. Seventeen digits shift the leading 1 out of 64 bits, giving 0.
    // Sixteen F's give -1, the same as the error value.
    const HexToInt64Case cases[] = {
        {"1fF", 511}, {"", 0}, {"12 3", -1}, {"10000000000000000", 0}, {"FFFFFFFFFFFFFFFF", -1}, {"7G", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(HexToInt64(c.text), c.value) << c.text;
}

TEST(Commonroutines, HexToIntWithTwoDigits)
{
    // At most two digits are allowed. A longer text or a leading space gives -1, and lowercase
    // digits are accepted.
    const HexToInt64Case cases[] = {{"7F", 127}, {"7", 7}, {"", 0}, {"123", -1}, {"7G", -1}, {"a", 10}, {" 1", -1}};
    for (const auto& c : cases) EXPECT_EQ(HexToInt(c.text, 2), c.value) << c.text;
    // 258 digits against 2 allowed: an 8-bit allowance would wrap back to 0 and pass.
    EXPECT_EQ(HexToInt(std::string(258, '1').c_str(), 2), -1);
}

TEST(Commonroutines, HexToBits)
{
    // Each digit becomes four bits, most significant first, and the count cuts the result short.
    EXPECT_EQ(HexToBits("A5", 8), "10100101");
    EXPECT_EQ(HexToBits("a5", 8), "10100101");
    EXPECT_EQ(HexToBits("A5", 6), "101001");
    EXPECT_EQ(HexToBits("A5", 0), "");
    EXPECT_EQ(HexToBits("A5", -3), "");
    // Past four bits per digit the text has no characters: those bits are '0'.
    EXPECT_EQ(HexToBits("F", 8), "11110000");
}

TEST(Commonroutines, BitsToHex)
{
    EXPECT_EQ(BitsToHex("10100101", 8), "A5");
    EXPECT_EQ(BitsToHex("0000", 4), "0");
    EXPECT_EQ(BitsToHex("1111000000001010", 16), "F00A");
    // A trailing group of fewer than four bits gives no digit; a count past the text reads '0'.
    EXPECT_EQ(BitsToHex("101001", 6), "A");
    // "1" is padded to "10000000", which reads as the digits 8 and 0.
    EXPECT_EQ(BitsToHex("1", 8), "80");
}

TEST(Commonroutines, IntToBits)
{
    EXPECT_EQ(IntToBits(5, 8), "00000101");
    // Only the low bits are kept: 300 = 0x12C, whose low byte 0x2C is 00101100.
    EXPECT_EQ(IntToBits(300, 8), "00101100");
    EXPECT_EQ(IntToBits(123, 0), "");
    EXPECT_EQ(IntToBits(1, 70), std::string(69, '0') + "1");
    // Bits past 64 repeat the sign: zeros for positive values, ones for negative ones.
    EXPECT_EQ(IntToBits(-1, 130), std::string(130, '1'));
    EXPECT_EQ(IntToBits(-2, 4), "1110");
}

TEST(Commonroutines, IsHexLine)
{
    // A valid line has tokens of one or two uppercase hex digits separated by one or more spaces.
    // Empty and all-space lines pass; lowercase letters, three-digit tokens and tabs fail.
    const std::pair<const char*, bool> cases[] = {
        {"70 06 00", true}, {"7006", false},   {"70 06 0a", false}, {"70 06 0X", false}, {"70  06", true},
        {"A", true},        {"AD", true},      {"ADD", false},      {"#", false},        {"", true},
        {"   ", true},      {"70\t06", false}, {"\x80", false},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(IsHexLine(line), expected) << line;
}

TEST(Commonroutines, RemoveSpacesAndHexByteText)
{
    EXPECT_EQ(RemoveSpaces("  70 06  00 "), "700600");
    EXPECT_EQ(RemoveSpaces("70\t06"), "70\t06");
    const std::uint8_t frame[] = {0x02, 0x03, 0x74, 0x77, 0x03, 0xAB};
    // Uppercase two-digit bytes joined by single spaces, with no trailing space.
    EXPECT_EQ(HexByteText(frame, 6), "02 03 74 77 03 AB");
    EXPECT_EQ(HexByteText(frame, 0), "");
}

}  // namespace
