/*
 * Checks how the engine turns a command code and its hex text into a transmit frame STX LEN
 * payload CHK ETX, where LEN counts the bytes before CHK and CHK is the XOR of LEN and the
 * payload. Each TEST_F drives BuildFrame through the fixture's job, which keeps its fields between
 * calls inside a test. The tests compare the frame bytes, the ReplyType taken from the frame's
 * third byte, any rewritten CommandText and the lines the recording window got. Cases cover fixed
 * frames that ignore the text, parsed text, the clock override of configuration writes, parse and
 * length errors, and codes that build nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Commonroutines.h"
#include "EngineFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class FrameBuilder : public SuspendedEngine {
protected:
    // Sets only Command, CommandText and ClockSelect, so every other field, FrameLength included,
    // keeps what earlier calls left. The returned copy spans FrameLength bytes, so a build that
    // sets no length returns whatever that stale length covers.
    Bytes Build(int code, const AnsiString& text, int clock = csDefault)
    {
        job.Command = static_cast<std::int8_t>(code);
        job.CommandText = text;
        job.ClockSelect = clock;
        engine->BuildFrame(&job);
        return Bytes(job.Frame, job.Frame + job.FrameLength);
    }
};

TEST(CommandName, NamesAndGaps)
{
    // Code 0 has an empty name, while unassigned codes inside the table (4, 33) and past it (200)
    // all fall back to "Not specified".
    EXPECT_EQ(CommandName(0), "");
    EXPECT_EQ(CommandName(26), "General command");
    EXPECT_EQ(CommandName(33), "Not specified");
    EXPECT_EQ(CommandName(34), "VQ2260 Write Configuration");
    EXPECT_EQ(CommandName(200), "Not specified");
    EXPECT_EQ(CommandName(4), "Not specified");
    EXPECT_EQ(CommandName(38), "Reader to bootloader mode");
}

struct FixedFrameCase {
    int code;
    Bytes frame;
    int result;
};

TEST_F(FrameBuilder, FramesThatIgnoreTheCommandText)
{
    // The result column is BuildFrame's return value: 1 for codes 28, 32, 35, 37 and 38, and 0 for
    // the rest. Each CHK is the XOR of LEN and the payload; for code 19, 0x05 ^ 0x71 ^ 0x0A ^ 0x01
    // = 0x7F.
    const FixedFrameCase cases[] = {
        {19, {0x02, 0x05, 0x71, 0x0A, 0x01, 0x7F, 0x03}, 0},
        {20, {0x02, 0x05, 0x71, 0x0B, 0x01, 0x7E, 0x03}, 0},
        {22, {0x02, 0x05, 0x71, 0x0E, 0x48, 0x32, 0x03}, 0},
        {23, {0x02, 0x05, 0x71, 0x0F, 0x0A, 0x71, 0x03}, 0},
        {24, {0x02, 0x03, 0x72, 0x71, 0x03}, 0},
        {25, {0x02, 0x03, 0x73, 0x70, 0x03}, 0},
        {27, {0x02, 0x03, 0x74, 0x77, 0x03}, 0},
        {28, {0x02, 0x03, 0xFD, 0xFE, 0x03}, 1},
        {32, {0x02, 0x04, 0xF9, 0x00, 0xFD, 0x03}, 1},
        {35, {0x02, 0x03, 0xF8, 0xFB, 0x03}, 1},
        {37, {0x02, 0x03, 0xF7, 0xF4, 0x03}, 1},
        {38, {0x02, 0x03, 0xF3, 0xF0, 0x03}, 1},
    };
    for (const auto& c : cases) {
        // An empty text, valid hex and invalid hex must all give the same frame and no log line,
        // which shows these codes never read CommandText.
        for (const char* text : {"", "11 22 33", "zz"}) {
            job.Command = static_cast<std::int8_t>(c.code);
            job.CommandText = text;
            EXPECT_EQ(engine->BuildFrame(&job), c.result) << c.code;
            EXPECT_EQ(Bytes(job.Frame, job.Frame + job.FrameLength), c.frame) << c.code << " " << text;
            EXPECT_EQ(job.ReplyType, c.frame[2]) << c.code;
        }
    }
    EXPECT_TRUE(window.lines.empty());
}

struct TextFrameCase {
    int code;
    const char* text;
    Bytes frame;
};

TEST_F(FrameBuilder, TextCommands)
{
    // Text is read as hex digit pairs, with any run of spaces separating bytes and a lone digit
    // before a space or at the end standing for one byte: "7 6" gives 07 06 and "123" gives 12 03.
    // Code 15 puts the text after 70 06, and code 21 needs no text. For "6880", CHK is 0x04 ^ 0x68
    // ^ 0x80 = 0xEC.
    const TextFrameCase cases[] = {
        {26, "70 06 00", {0x02, 0x05, 0x70, 0x06, 0x00, 0x73, 0x03}},
        {26, "700600", {0x02, 0x05, 0x70, 0x06, 0x00, 0x73, 0x03}},
        {26, "70  06   00", {0x02, 0x05, 0x70, 0x06, 0x00, 0x73, 0x03}},
        {26, "6880", {0x02, 0x04, 0x68, 0x80, 0xEC, 0x03}},
        {26, "68 8f", {0x02, 0x04, 0x68, 0x8F, 0xE3, 0x03}},
        {26, "7 6", {0x02, 0x04, 0x07, 0x06, 0x05, 0x03}},
        {26, "123", {0x02, 0x04, 0x12, 0x03, 0x15, 0x03}},
        {15, "AA", {0x02, 0x05, 0x70, 0x06, 0xAA, 0xD9, 0x03}},
        {21, "", {0x02, 0x04, 0x70, 0x0C, 0x78, 0x03}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Build(c.code, c.text), c.frame) << c.text;
        EXPECT_EQ(job.ReplyType, c.frame[2]) << c.text;
    }
    EXPECT_TRUE(window.lines.empty());
}

TEST_F(FrameBuilder, Type00RewritesTheCommandText)
{
    const Bytes expected = {0x02, 0x04, 0x00, 0x12, 0x16, 0x03};
    EXPECT_EQ(Build(ccType00, "12"), expected);
    // The type-00 build replaces CommandText with the spaced hex of the whole frame, STX through
    // ETX.
    EXPECT_EQ(job.CommandText, "02 04 00 12 16 03");
    // A second build parses the rewritten text, so only code 4 differs on rebuilding.
    engine->BuildFrame(&job);
    EXPECT_NE(Bytes(job.Frame, job.Frame + job.FrameLength), expected);
}

TEST_F(FrameBuilder, ParseErrorIsLoggedAndNothingIsSent)
{
    // "0X" holds a non-hex digit, so the build logs one line and leaves FrameLength at 0.
    Build(ccGeneralCommand, "70 06 0X");
    EXPECT_EQ(window.lines, std::vector<AnsiString>{"Command: 70 06 0X must contain hex numbers only."});
    EXPECT_EQ(job.FrameLength, 0);
    // ReplyType is still taken from the first parsed byte, even though nothing is sent.
    EXPECT_EQ(job.ReplyType, 0x70);
    // LEN and CHK stay unfilled: the frame holds what the parse stored.
    EXPECT_EQ(Bytes(job.Frame, job.Frame + 6), (Bytes{0x02, 0x00, 0x70, 0x06, 0x00, 0x00}));

    window.Clear();
    // Preset to a nonzero value so the check below shows that ReplyType is overwritten with 0 when
    // the text yields no byte before the error.
    job.ReplyType = 0x55;
    Build(ccGeneralCommand, "G1");
    EXPECT_EQ(window.lines, std::vector<AnsiString>{"Command: G1 must contain hex numbers only."});
    EXPECT_EQ(job.ReplyType, 0);
}

// A NUL inside a command text is a character like any other that is not a digit: a stray one
// in a script line must not cut a byte short and send what the line never held.
TEST_F(FrameBuilder, ANulInTheTextIsAParseError)
{
    using namespace std::string_literals;
    // Each string puts the NUL at a different spot: after a lone digit, between groups, before a
    // digit and inside a pair. The message echoes the full text, NUL included.
    for (const AnsiString& text : {"70 06 0\0"s, "70 06 \0"s "0"s, "70 \0"s "6 00"s, "7\0"s "0 06 00"s}) {
        window.Clear();
        Build(ccGeneralCommand, text);
        EXPECT_EQ(window.lines, std::vector<AnsiString>{"Command: " + text + " must contain hex numbers only."});
        EXPECT_EQ(job.FrameLength, 0);
    }
}

TEST_F(FrameBuilder, CodeZeroAndCodesWithoutFrame)
{
    // Preset values show which fields code 0 touches.
    job.FrameLength = 9;
    job.ReplyType = 0x42;
    // Code 0 empties CommandText but keeps FrameLength and ReplyType, so Build returns the first 9
    // bytes of Frame as they were.
    EXPECT_EQ(Build(ccNone, "70 06"), Bytes(job.Frame, job.Frame + 9));
    EXPECT_EQ(job.CommandText, "");
    EXPECT_EQ(job.FrameLength, 9);
    EXPECT_EQ(job.ReplyType, 0x42);
    // Unassigned codes (33, 34, 1 and 200) leave a zero frame length, keep ReplyType and log
    // nothing.
    for (const int code : {33, 34, 1, 200}) {
        EXPECT_TRUE(Build(code, "70 06").empty()) << code;
        EXPECT_EQ(job.ReplyType, 0x42) << code;
    }
    EXPECT_TRUE(window.lines.empty());
}

TEST_F(FrameBuilder, GeneralCommandWithoutBytesSendsNothing)
{
    // A text of spaces alone yields no byte, which counts as neither a frame nor an error.
    EXPECT_TRUE(Build(ccGeneralCommand, "   ").empty());
    EXPECT_TRUE(window.lines.empty());
}

// A CONFIG write of the given number of data bytes, all zero.
AnsiString ZeroData(int count)
{
    AnsiString text;
    // Each zero byte is written as "00 ", so the trailing space also tests the separator at the
    // end of the text.
    for (int i = 0; i < count; ++i) text += "00 ";
    return text;
}

TEST_F(FrameBuilder, ClockOverrideOfConfigWrites)
{
    struct ClockCase {
        int code;
        AnsiString text;
        int clock;
        int byte24;  // -1: the frame must equal the one built without a clock
        const char* warning;
    };
    // A configuration write, either ccWriteConfig or a general command starting 70 00 or 75 00, is
    // 27 bytes with 21 data bytes. Byte 24 is the last data byte; it takes the clock value (0x06,
    // 0x05 or 0x04 for 24, 20 or 16 MHz) and a warning line is logged. csDefault, a second byte
    // other than 00, or only 20 data bytes (where byte 24 is CHK) leave the frame untouched.
    const ClockCase cases[] = {
        {ccWriteConfig, ZeroData(21), cs24MHz, 0x06, "WARNING: overriding the VQ6170 CLKper025us to 24MHz"},
        {ccWriteConfig, ZeroData(21), cs20MHz, 0x05, "WARNING: overriding the VQ6170 CLKper025us to 20MHz"},
        {ccWriteConfig, ZeroData(21), cs16MHz, 0x04, "WARNING: overriding the VQ6170 CLKper025us to 16MHz"},
        {ccWriteConfig, ZeroData(21), csDefault, 0x00, nullptr},
        {ccWriteConfig, ZeroData(20), cs24MHz, -1, nullptr},
        {ccGeneralCommand, "70 00 " + ZeroData(21), cs24MHz, 0x06, "WARNING: overriding the VQ6170 CLKper025us to 24MHz"},
        {ccGeneralCommand, "75 00 " + ZeroData(21), cs16MHz, 0x04, "WARNING: overriding the VQ6170 CLKper025us to 16MHz"},
        {ccGeneralCommand, "70 01 " + ZeroData(21), cs24MHz, 0x00, nullptr},
    };
    for (const auto& c : cases) {
        window.Clear();
        const Bytes frame = Build(c.code, c.text, c.clock);
        ASSERT_GE(frame.size(), 26u);
        if (c.byte24 >= 0) {
            EXPECT_EQ(frame[24], c.byte24) << c.text;
        }
        // CHK must be recomputed after the override, so the XOR check from LEN through CHK has to
        // come out zero.
        EXPECT_EQ(XorChecksum(frame.data() + 1, static_cast<std::uint8_t>(frame[1] + 1)), 0) << c.text;
        EXPECT_EQ(window.lines, c.warning ? std::vector<AnsiString>{c.warning} : std::vector<AnsiString>{});
        if (c.byte24 < 0) {
            EXPECT_EQ(frame, Build(c.code, c.text, csDefault));
        }
    }
    // The 27-byte CONFIG write at 24 MHz carries CHK 0x6F.
    const Bytes frame = Build(ccWriteConfig, ZeroData(21), cs24MHz);
    ASSERT_EQ(frame.size(), 27u);
    EXPECT_EQ(frame[25], 0x6F);
    // The override keeps the other bits of byte 24.
    EXPECT_EQ(Build(ccGeneralCommand, "70 00 " + ZeroData(20) + "FF", cs20MHz)[24], 0xFD);
}

TEST_F(FrameBuilder, TextBeyondTheFrameIsRefused)
{
    // 124 payload bytes with STX, LEN, CHK and ETX fill 128 bytes; one more does not fit.
    AnsiString fits(124 * 3, ' ');
    // Each byte takes three characters, "AB ", for 372 in all.
    for (int i = 0; i < 124; ++i) fits.replace(static_cast<std::size_t>(i) * 3, 2, "AB");
    // STX, LEN (126), 124 payload bytes, CHK and ETX make 128 bytes, with ETX in the last slot.
    EXPECT_EQ(Build(ccGeneralCommand, fits).size(), 128u);
    EXPECT_EQ(job.Frame[127], 0x03);
    EXPECT_TRUE(window.lines.empty());

    const AnsiString tooLong = fits + "CD";
    // One more byte is refused whole: the message echoes the text, and the full frame buffer stays
    // zero rather than holding a partial parse.
    EXPECT_TRUE(Build(ccGeneralCommand, tooLong).empty());
    EXPECT_EQ(window.lines, std::vector<AnsiString>{"Command: " + tooLong + " does not fit in a frame of 128 bytes."});
    EXPECT_EQ(Bytes(job.Frame, job.Frame + FrameSize), Bytes(FrameSize, 0));
}

}  // namespace
