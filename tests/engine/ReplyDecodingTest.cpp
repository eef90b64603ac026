/*
 * Feeds reader replies, built by the board simulator's helpers or by hand, through the engine's
 * header check and reply decoding. It then compares the printed lines and the job's Command
 * afterwards. The fixture follows an exchange: CheckReplyHeader returns 0 for a good header, 1 for
 * an unexpected type, where decoding still runs, and 2 for a reply too short, which skips
 * decoding. Further tests cover the error-code texts and decoding a reply that was cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "ReplyFrames.h"  // the simulated board's reply frames

namespace {

using boardsim::Bytes;

Bytes Reply(std::uint8_t type, std::uint8_t status, const Bytes& payload = {})
{
    return boardsim::MakeReply(type, status, payload);
}

Bytes ErrorReply(std::uint8_t type, std::uint8_t code, bool rightCrc = true)
{
    return boardsim::MakeErrorReply(type, code, rightCrc);
}
using Lines = std::vector<AnsiString>;

struct DecodeCase {
    const char* name;
    int command;
    int replyType;
    Bytes reply;
    int header;        // CheckReplyHeader's result
    Lines lines;       // all lines of the check and the decoding
    int commandAfter;  // Command after the decoding
};

class ReplyDecoding : public SuspendedEngine {
protected:
    // Header check, then the decoding unless the reply is too short, as the exchanges do.
    int CheckAndDecode(const DecodeCase& c)
    {
        // Resetting the whole job keeps fields from the previous case out of this one.
        job = TCmdParams{};
        job.Command = static_cast<std::int8_t>(c.command);
        job.ReplyType = c.replyType;
        std::copy(c.reply.begin(), c.reply.end(), job.Reply);
        job.ReplyCount = static_cast<int>(c.reply.size());
        window.Clear();
        const int header = engine->CheckReplyHeader(&job, job.ReplyCount);
        if (header != 2) engine->DecodeReply(&job);
        return header;
    }
};

Bytes BufferReplyOfLen20()
{
    // This is a 30-byte buffer whose LEN says 20: type 0x72, status 0, CHK at index 20 = 20 ^ 0x72
    // = 0x66, ETX at 21 and zeros elsewhere. The header passes, but the buffer decoder reports it
    // as too short and sets jrError.
    Bytes reply(30, 0x00);
    reply[0] = 0x02;
    reply[1] = 20;
    reply[2] = 0x72;
    reply[20] = 20 ^ 0x72;
    reply[21] = 0x03;
    return reply;
}

Bytes WithBadChecksum(Bytes reply)
{
    // Index LEN holds CHK in these frames, so flipping its low bit spoils only the checksum.
    reply[reply[1]] ^= 0x01;
    return reply;
}

TEST_F(ReplyDecoding, Table)
{
    const Bytes version = {0x12, 0x83, 0x0F, 0x03};
    // A type mismatch still decodes the version. Error replies map their code to a text, and an
    // unknown code or a failed CRC each gets its own line, with Command set to jrError. "No
    // pending data" sets jrNoPendingData, and commands 33 and 34, having no decoder, print
    // UNKNOWN.
    const DecodeCase cases[] = {
        {"version", ccReaderVersion, 0xFD, Reply(0xFD, 0x00, version), 0,
         {"Version: 1.2", "Family: 3", "Date : 3.12.2007", "OK"}, ccReaderVersion},
        {"version of another type", ccReaderVersion, 0xFD, Reply(0x72, 0x00, version), 1,
         {"Error: Response type differs from expected", "Version: 1.2", "Family: 3", "Date : 3.12.2007", "OK"},
         ccReaderVersion},
        {"four bytes", ccGeneralCommand, 0x70, {0x02, 0x03, 0x70, 0x00}, 2, {"Error: Response too short"},
         ccGeneralCommand},
        {"error code 18", ccGeneralCommand, 0x70, ErrorReply(0x70, 18), 0, {"Error (Block is locked)"}, jrError},
        {"error code 4", ccGeneralCommand, 0x70, ErrorReply(0x70, 4), 0, {"Error (Unknown error code)"}, jrError},
        {"error with wrong CRC", ccGeneralCommand, 0x70, ErrorReply(0x70, 18, false), 0, {"Error CRC error"},
         jrError},
        {"status 0x10", ccGeneralCommand, 0x70, Reply(0x70, 0x10), 0, {"Error"}, jrError},
        {"bad checksum", ccGeneralCommand, 0x70, WithBadChecksum(Reply(0x70, 0x00)), 0, {"OK", " Checksum BAD"},
         ccGeneralCommand},
        {"no pending data", ccReadBuffer, 0x72, Reply(0x72, 0x00, {0x00}), 0, {"No pending data", "OK"},
         jrNoPendingData},
        {"buffer reply too short", ccReadBuffer, 0x72, BufferReplyOfLen20(), 0, {"Response too short!", "OK"},
         jrError},
        {"buffer error reply", ccForceReadBuffer, 0x73, ErrorReply(0x73, 1), 0, {"Error (Unsupported command)"},
         jrError},
        {"command 33", 33, 0x70, Reply(0x70, 0x00), 0, {"UNKNOWN"}, jrError},
        {"command 34", 34, 0x70, Reply(0x70, 0x00), 0, {"UNKNOWN"}, jrError},
        {"OSCCAL value", ccReadOSCCALValue, 0xF7, Reply(0xF7, 0x00, {0x5A}), 0, {"OSCCAL value = 5A", "OK"},
         ccReadOSCCALValue},
        // LEN 255: the checksum is still tested (an 8-bit LEN + 1 would wrap to no test at all).
        {"right checksum at LEN 255", ccGeneralCommand, 0x70, Reply(0x70, 0x00, Bytes(251, 0x5A)), 0, {"OK"},
         ccGeneralCommand},
        {"bad checksum at LEN 255", ccGeneralCommand, 0x70, WithBadChecksum(Reply(0x70, 0x00, Bytes(251, 0x5A))), 0,
         {"OK", " Checksum BAD"}, ccGeneralCommand},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckAndDecode(c), c.header) << c.name;
        EXPECT_EQ(window.lines, c.lines) << c.name;
        EXPECT_EQ(job.Command, c.commandAfter) << c.name;
    }
}

TEST(ErrorCodeText, Texts)
{
    // Codes without a text, such as 4 and 255, fall back to "Unknown error code".
    const std::pair<int, const char*> cases[] = {
        {0, "OK"}, {1, "Unsupported command"}, {2, "Command not recognized"}, {3, "Unsupported command option"},
        {15, "Error without information"}, {16, "Block not available"}, {17, "Block already locked"},
        {18, "Block is locked"}, {19, "Programming block unsuccesful"}, {20, "Locking block unsuccesful"},
        {160, "Power check failed"}, {161, "Read/Write to unused block"}, {4, "Unknown error code"},
        {255, "Unknown error code"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(ErrorCodeText(static_cast<std::uint8_t>(code)), text);
}

TEST_F(ReplyDecoding, PositionsPastTheReceivedBytesReadAsZero)
{
    // A version reply cut after its status, with LEN 0xFF and stale bytes behind it.
    job.Command = ccReaderVersion;
    job.ReplyType = 0xFD;
    // Filling with 0xEE first shows that positions beyond ReplyCount are not read from stale
    // buffer bytes.
    std::fill(std::begin(job.Reply), std::end(job.Reply), 0xEE);
    const Bytes cut = {0x02, 0xFF, 0xFD, 0x00, 0x12};
    std::copy(cut.begin(), cut.end(), job.Reply);
    job.ReplyCount = 5;
    engine->DecodeReply(&job);
    // Family and date come from missing bytes read as zero, and LEN 0xFF points at a checksum that
    // never arrived, so the check prints BAD.
    EXPECT_EQ(window.lines, (Lines{"Version: 1.2", "Family: 0", "Date : 0.0.2000", "OK", " Checksum BAD"}));
}

}  // namespace
