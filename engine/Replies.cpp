// Reply checks and decoding: header, status with the error reply's CRC, checksum, and the
// replies the engine reads itself (version, OSCCAL value, read buffer).
#include <algorithm>

#include "Commonroutines.h"
#include "TCom.h"

namespace {

constexpr std::uint8_t StatusOk = 0x00;
// A status byte of this value marks an error reply that carries an error code at byte 5 and a CRC.
constexpr std::uint8_t StatusErrorCode = 0x0E;

// XOR of bytes 1 to LEN, CHK included: 0 for a right checksum. Taken over the bytes
// themselves: XorChecksum's 8-bit count LEN + 1 wraps to 0 at LEN 255 and would pass any CHK.
std::uint8_t ReplyChecksum(const TCmdParams* job)
{
    // The last byte is LEN, capped at the last index received and in the buffer. For example, LEN
    // 20 with 7 bytes received gives last 6. A reply with fewer than two bytes gives 0 and is
    // counted as good.
    const int last = std::min<int>(ReplyByte(*job, 1), std::min(job->ReplyCount, ReplySize) - 1);
    if (last < 1) return 0;
    return XorChecksum(job->Reply + 1, static_cast<std::uint8_t>(last)) ^ job->Reply[last];
}

}  // namespace

AnsiString ErrorCodeText(std::uint8_t code)
{
    switch (code) {
    case 0: return "OK";
    case 1: return "Unsupported command";
    case 2: return "Command not recognized";
    case 3: return "Unsupported command option";
    case 15: return "Error without information";
    case 16: return "Block not available";
    case 17: return "Block already locked";
    case 18: return "Block is locked";
    case 19: return "Programming block unsuccesful";
    case 20: return "Locking block unsuccesful";
    case 160: return "Power check failed";
    case 161: return "Read/Write to unused block";
    default: return "Unknown error code";
    }
}

// The length is tested first, so byte 2 is read only from a reply of at least 5 bytes. The result
// is 2 for too short, 1 for a wrong type and 0 otherwise.
int TCom::CheckReplyHeader(TCmdParams* job, int count)
{
    if (count < 5) {
        Log("Error: Response too short");
        return 2;
    }
    if (job->Reply[2] != job->ReplyType) {
        Log("Error: Response type differs from expected");
        return 1;
    }
    return 0;
}

void TCom::DecodeReply(TCmdParams* job)
{
    const int count = std::min(job->ReplyCount, ReplySize);
    AnsiString status;
    const std::uint8_t statusByte = ReplyByte(*job, 3);
    if (statusByte == StatusOk) {
        status = "OK";
    } else if (statusByte == StatusErrorCode) {
        job->Command = jrError;
        // The CRC covers bytes 4 to count - 5 and stands low byte first before CHK.
        const std::uint16_t crc = ReplyCrc(job->Reply + 4, count - 8);
        const int carried = ReplyByte(*job, count - 4) + 256 * ReplyByte(*job, count - 3);
        // The text starts with a space because it is appended after "Error" below. Any other
        // status byte leaves status empty, so only "Error" is logged.
        status = crc == carried ? " (" + ErrorCodeText(ReplyByte(*job, 5)) + ")" : " CRC error";
    } else {
        job->Command = jrError;
    }
    // Computed here but logged after the result line.
    const bool checksumBad = ReplyChecksum(job) != 0;

    AnsiString result = status;
    // Command is now either jrError from above or the job's own command code.
    switch (job->Command) {
    case jrError:
        result = "Error" + status;
        break;
    // These codes need no decoding, so the logged result is just the status text, such as "OK".
    case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 19: case 20: case 21: case 22: case 23: case 26: case 27: case 32: case 35: case 38:
        break;
    case ccReadBuffer:
    case ccForceReadBuffer:
        CheckBufferReply(job);
        break;
    case ccReaderVersion: {
        const std::uint8_t version = ReplyByte(*job, 4);
        const int date = ReplyByte(*job, 5) + 256 * ReplyByte(*job, 6);
        // The high nibble is the major number and the low nibble the minor: 0x12 logs "1.2".
        Log("Version: " + IntToStr(version >> 4) + "." + IntToStr(version & 15));
        Log("Family: " + IntToStr(ReplyByte(*job, 7)));
        // The 16-bit value packs the day in bits 0 to 4, the month in bits 5 to 8, and the years
        // after 2000 from bit 9 up.
        Log("Date : " + IntToStr(date & 31) + "." + IntToStr((date >> 5) & 15) + "." + IntToStr((date >> 9) + 2000));
        break;
    }
    case ccReadOSCCALValue:
        Log("OSCCAL value = " + IntToHex(ReplyByte(*job, 4), 2));
        break;
    default:
        // A command code not listed is logged as "UNKNOWN" and turns the job into an error.
        result = "UNKNOWN";
        job->Command = jrError;
        break;
    }
    Log(result);
    if (checksumBad) Log(" Checksum BAD");
}

void TCom::CheckBufferReply(TCmdParams* job)
{
    const int len = ReplyByte(*job, 1);
    // Exactly 7 bytes or a LEN of 5 means no pending data. Otherwise, fewer than 22 bytes or a LEN
    // below 21 is too short, and a full reply leaves Command unchanged.
    if (job->ReplyCount == 7 || len == 5) {
        Log("No pending data");
        job->Command = jrNoPendingData;
    } else if (job->ReplyCount < 22 || len < 21) {
        Log("Response too short!");
        job->Command = jrError;
    }
}
