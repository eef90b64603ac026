/*
 * Checks the three CRCs against their check values for the text 123456789, the block CRCs of six
 * zero bytes, and the XOR frame checksum.
 */
#include "Checksums.h"

#include <gtest/gtest.h>

#include <cstring>

namespace boardsim {
namespace {

const std::uint8_t checkText[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
const std::uint8_t sixZeros[6] = {};

TEST(BoardChecksums, CatalogueCheckValues) {
    EXPECT_EQ(CrcX25(checkText, sizeof checkText), 0x906E);
    EXPECT_EQ(CrcCms(checkText, sizeof checkText), 0xAEE7);
    EXPECT_EQ(CrcUser(checkText, sizeof checkText), 0xA304);
}

TEST(BoardChecksums, BlockCrcsOfZeroBytes) {
    EXPECT_EQ(CrcCms(sixZeros, 6), 0x00D8);   // the UID CRC of UID 000000000000
    EXPECT_EQ(CrcUser(sixZeros, 6), 0x8B59);  // the user CRC of zero data
}

TEST(BoardChecksums, XorOfFlushFrame) {
    const std::uint8_t lenAndType[] = {0x03, 0x74};
    // 0x03 ^ 0x74 = 0x77.
    EXPECT_EQ(XorOf(lenAndType, 2), 0x77);
}

}  // namespace
}  // namespace boardsim
