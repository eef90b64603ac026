/*
 * Checks the texts returned for error codes. Known Win32 codes give the system's English line
 * ending in "\r\n". A code with APPLICATION_ERROR_BIT carries an errno value and gives strerror's
 * text. An unknown code gives a generated line. FormatMessageA fills a caller's buffer only when
 * the whole text fits.
 */
#include "SystemText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

struct TextCase {
    DWORD code;
    const char* text;
};

class SystemTexts : public testing::TestWithParam<TextCase> {};

TEST_P(SystemTexts, AreTheSystemsEnglishLines)
{
    EXPECT_EQ(SystemText(GetParam().code), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemTexts,
    testing::Values(TextCase{ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
                    TextCase{ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
                    TextCase{ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
                    TextCase{ERROR_DEVICE_NOT_CONNECTED, "The device is not connected.\r\n"},
                    TextCase{ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"}));

TEST(FormatMessageA, GivesATextForEveryCode)
{
    // With the bit set, the low part is an errno, so EROFS yields strerror(EROFS) plus ".\r\n".
    EXPECT_EQ(SystemText(APPLICATION_ERROR_BIT | EROFS), std::string(std::strerror(EROFS)) + ".\r\n");
    EXPECT_EQ(SystemText(123456), "Unknown error 123456.\r\n");
}

TEST(FormatMessageA, FillsACallersBufferOnlyWhenTheTextFits)
{
    char small[8];
    // 8 bytes cannot hold the 19-character text, so the call returns 0 and sets
    // ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, small, sizeof small,
                             nullptr),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    char large[64];
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, large, sizeof large,
                             nullptr),
              19u);
    EXPECT_STREQ(large, "Access is denied.\r\n");
}

} // namespace
