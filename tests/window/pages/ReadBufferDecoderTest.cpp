// The read-buffer reply taken apart: fields, verbose and quiet log lines, and the data-part checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BufferReply.h"
#include "ReadBufferDecoder.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Collects each line the decoder emits, in order; the decoder also writes its fields and result
// back into the job, which the tests read afterwards.
std::vector<AnsiString> Decode(TCmdParams& job, bool verbose)
{
    std::vector<AnsiString> lines;
    DecodeReadBufferReply(job, verbose, [&](const AnsiString& line) { lines.push_back(line); });
    return lines;
}

// The example item: pointers 0x00F8 and 0x0003 (11 bytes across the wrap), header 8C 00 40,
// data bytes 01 to 08.
BufferReply ExampleItem()
{
    // The end pointer wraps: 0x100 - 0xF8 + 0x03 = 11, the size of the data part, so the pointers
    // and the length byte agree.
    BufferReply reply;
    reply.startPtr = 0x00F8;
    reply.endPtr = 0x0003;
    // Header 8C gives DataValid 1 (0x80) and CRCStatus 3 (0x0C >> 2); header bytes 00 40 give 64
    // bits, the eight data bytes that follow.
    reply.dataPart = {0x8C, 0x00, 0x40, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    return reply;
}

TEST(ReadBufferDecoder, ReplyWithoutDataPartIsNoError)
{
    BufferReply reply;
    // Equal pointers and an empty data part, so the length byte is 21 and nothing follows the
    // pointers.
    reply.startPtr = reply.endPtr = 0x0010;
    for (bool verbose : {true, false}) {
        TCmdParams job = reply.Job();
        // Set beforehand to show that the decoder clears it when no data part is present.
        job.DataValid = 1;
        const auto lines = Decode(job, verbose);
        if (verbose)
            EXPECT_THAT(lines, ElementsAre("Items (including this one) = 1", "Status = 04",
                                           "  b2 - Correct response received from I or Q channel",
                                           "Error = 00", "(Start_ptr = 0010)", "(End_ptr = 0010)",
                                           "No data part present."));
        else
            EXPECT_THAT(lines, ElementsAre("No data part present."));
        EXPECT_EQ(job.Command, jrScriptOk);
        EXPECT_EQ(job.DataValid, 0);
        EXPECT_EQ(job.DataText, "");
    }
}

TEST(ReadBufferDecoder, ExampleItemDecodesEveryField)
{
    TCmdParams job = ExampleItem().Job();
    // The length byte is 21 plus the 11 data-part bytes.
    EXPECT_EQ(job.Reply[1], 32);
    const auto lines = Decode(job, true);
    EXPECT_THAT(lines, ElementsAre("Items (including this one) = 1", "Status = 04",
                                   "  b2 - Correct response received from I or Q channel",
                                   "Error = 00", "(Start_ptr = 00F8)", "(End_ptr = 0003)",
                                   "Data contents:", "  DataValid = 1", "  DataSource = 0",
                                   "  CRCStatus = 3", "  CRCNStatus = 0", "  TTO message # = 0",
                                   "  DataLength = 64", "Data part = 0807060504030201"));
    EXPECT_EQ(job.Command, jrScriptOk);
    EXPECT_EQ(job.DataPartSize, 11);
    EXPECT_EQ(job.Start_ptr, 0xF8);
    EXPECT_EQ(job.End_ptr, 0x03);
    EXPECT_EQ(job.DataValid, 1);
    EXPECT_EQ(job.DataSource, 0);
    EXPECT_EQ(job.CRCStatus, 3);
    EXPECT_EQ(job.CRCNStatus, 0);
    EXPECT_EQ(job.TTOMessage, 0);
    EXPECT_EQ(job.DataLength, 64);
    EXPECT_EQ(job.DataText, "0807060504030201");

    TCmdParams quiet = ExampleItem().Job();
    // Quiet decoding of a well-formed item emits no line but still fills DataText.
    EXPECT_THAT(Decode(quiet, false), IsEmpty());
    EXPECT_EQ(quiet.DataText, "0807060504030201");
    EXPECT_EQ(quiet.Command, jrScriptOk);
}

// A malformed reply: its length byte, the distance between its pointers, its data part, the single
// line expected, and whether the header bytes are decoded before the complaint.
struct Rejection {
    const char* name;
    int len;
    int pointerDistance;
    std::vector<std::uint8_t> dataPart;
    const char* complaint;
    bool fieldsDecoded;
};

class ReadBufferRejection : public ::testing::TestWithParam<Rejection> {};

TEST_P(ReadBufferRejection, ComplainsEvenWhenQuietAndFailsTheJob)
{
    const Rejection& c = GetParam();
    BufferReply reply;
    reply.len = c.len;
    reply.startPtr = 0x40;
    reply.endPtr = 0x40 + c.pointerDistance;
    reply.dataPart = c.dataPart;
    TCmdParams job = reply.Job();
    // A marker showing whether the decoder reached DataText before rejecting.
    job.DataText = "KEPT";
    // Decoded quietly, the complaint is still the one line emitted, and the job's result turns to
    // jrError.
    EXPECT_THAT(Decode(job, false), ElementsAre(c.complaint));
    EXPECT_EQ(job.Command, jrError);
    if (c.fieldsDecoded) {
        EXPECT_EQ(job.DataValid, 1);
        EXPECT_EQ(job.CRCStatus, 3);
        EXPECT_EQ(job.DataLength, 8);
        EXPECT_EQ(job.DataText, "");  // three header bytes, no data byte
    } else {
        EXPECT_EQ(job.DataValid, 0);
        EXPECT_EQ(job.CRCStatus, 0);
        EXPECT_EQ(job.DataText, "KEPT");
    }
}

// Length 32 promises 11 data-part bytes but the pointers span 10; length 23 and a span of 2 agree
// but hold fewer than three header bytes; length 24 and a span of 0 disagree; in the last case all
// agree, but the 8-bit DataLength asks for a data byte that is not there, so only that case
// decodes the header first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBufferRejection,
    ::testing::Values(
        Rejection{"PointersDisagreeWithLen", 32, 10,
                  {0x8C, 0x00, 0x40, 1, 2, 3, 4, 5, 6, 7, 8},
                  "Response data part has incorrect length!", false},
        Rejection{"FewerThanThreeBytes", 23, 2, {0x8C, 0x00},
                  "Response data part has incorrect length!", false},
        Rejection{"LenWithoutPointers", 24, 0, {0x8C, 0x00, 0x08},
                  "Response data part has incorrect length!", false},
        Rejection{"DataBytesMissing", 24, 3, {0x8C, 0x00, 0x08},
                  "Response firmware data part out of room!", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadBufferDecoder, StatisticsOnlyWhenTheStatusReportsAnError)
{
    BufferReply reply = ExampleItem();
    // Status 0x88 sets b7 and b3; b7 is what puts the statistics block between the Error line and
    // the pointers.
    reply.status = 0x88;
    reply.error = 0x00;
    // The edge counts take two bytes, high byte first: 01 2C gives 300 and 00 07 gives 7; the
    // other counters are single bytes.
    reply.statistics = {0x01, 0x2C, 1, 2, 3, 0x00, 0x07, 4, 5, 6};
    TCmdParams job = reply.Job();
    const auto lines = Decode(job, true);
    const std::vector<AnsiString> head(lines.begin(), lines.begin() + 14);
    EXPECT_THAT(head, ElementsAreArray(std::vector<AnsiString>{
                          "Items (including this one) = 1", "Status = 88",
                          "  b7 - An Error occured", "  b3 - Command transmitted", "Error = 00",
                          "Statistics:", "  Number of edges from I = 300",
                          "  Number of preamble errors from I = 1",
                          "  Number of bit errors from I = 2", "  Number of CRC errors from I = 3",
                          "  Number of edges from Q = 7", "  Number of preamble errors from Q = 4",
                          "  Number of bit errors from Q = 5", "  Number of CRC errors from Q = 6"}));
    EXPECT_EQ(lines[14], "(Start_ptr = 00F8)");

    // With b7 cleared only b3 is listed, so the Start_ptr line moves up to index 4.
    reply.status = 0x08;
    TCmdParams withoutError = reply.Job();
    const auto noStatistics = Decode(withoutError, true);
    EXPECT_THAT(noStatistics, ::testing::Not(::testing::Contains("Statistics:")));
    EXPECT_EQ(noStatistics[4], "(Start_ptr = 00F8)");
}

TEST(ReadBufferDecoder, ErrorRegisterLinesForBitsFiveToZeroOnly)
{
    BufferReply reply = ExampleItem();
    reply.status = 0x00;
    // 0xC0 sets only bits 7 and 6, which have no line, and status 0 lists no bits, so Error sits
    // at index 2 with the pointers right after it.
    reply.error = 0xC0;
    TCmdParams high = reply.Job();
    auto lines = Decode(high, true);
    EXPECT_EQ(lines[2], "Error = C0");
    EXPECT_EQ(lines[3], "(Start_ptr = 00F8)");

    // 0x3F sets bits 5 to 0, one line each, listed from b5 down.
    reply.error = 0x3F;
    TCmdParams all = reply.Job();
    lines = Decode(all, true);
    const std::vector<AnsiString> errorLines(lines.begin() + 2, lines.begin() + 9);
    EXPECT_THAT(errorLines,
                ElementsAre("Error = 3F", "  b5 - Wrong configuration",
                            "  b4 - Data length buffer overflow,  more than 552 bits",
                            "  b3 - Bit error detected on I or Q channel", "  b2 - CCMD request missed",
                            "  b1 - At least one statistic counter reached max value",
                            "  b0 - Data overflow"));
}

// Bits 1 and 0 of header byte 1 weigh 512 and 256; its bits 7 to 4 are the TTO message.
TEST(ReadBufferDecoder, DataLengthIsTenBitsWide)
{
    struct Case {
        std::uint8_t header1, header2;
        int length, tto;
    };
    // For example 02 28 gives 2 * 256 + 0x28 = 552; F3 FF gives 3 * 256 + 255 = 1023 with a TTO
    // message of 0xF = 15; 0C 40 shows that bits 3 and 2 of header byte 1 add nothing.
    for (const Case& c : {Case{0x00, 0x40, 64, 0}, Case{0x01, 0x00, 256, 0}, Case{0x02, 0x00, 512, 0},
                          Case{0x02, 0x28, 552, 0}, Case{0xF3, 0xFF, 1023, 15},
                          Case{0x0C, 0x40, 64, 0}}) {
        BufferReply reply;
        reply.dataPart = {0x8C, c.header1, c.header2};
        // Adds (length + 7) / 8 data bytes, 69 for 552 bits, so the data part holds exactly what
        // the length asks for; the default length byte and end pointer follow the padded size.
        reply.dataPart.resize(3 + (c.length + 7) / 8, 0xAB);
        TCmdParams job = reply.Job();
        EXPECT_THAT(Decode(job, false), IsEmpty()) << c.length;
        EXPECT_EQ(job.DataLength, c.length);
        EXPECT_EQ(job.TTOMessage, c.tto);
        EXPECT_EQ(job.Command, jrScriptOk);
    }
}

TEST(ReadBufferDecoder, BytesThatNeverArrivedReadAsZero)
{
    TCmdParams job = ExampleItem().Job();
    job.ReplyCount = 22;  // cut short after data header byte 0; the buffer still holds the rest
    // Index 21 is header byte 0, after the seven leading bytes, ten statistics bytes and four
    // pointer bytes (7 + 10 + 4), so header bytes 1 and 2 lie past ReplyCount.
    EXPECT_THAT(Decode(job, false), ElementsAre("Response firmware data part out of room!"));
    EXPECT_EQ(job.DataLength, 0);
    // Bytes past ReplyCount are taken as zero: DataLength comes out 0 and the eight data bytes
    // show as zeros.
    EXPECT_EQ(job.DataText, "0000000000000000");
}

}  // namespace
