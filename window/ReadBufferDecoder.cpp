/*
 * Turns the raw bytes of a read-buffer reply into the job's register fields, statistics, buffer
 * pointers and data part. Registers sit at fixed reply positions. The data part starts at byte 21,
 * and its size is known twice, from the pointers and from the length byte; both must agree before
 * its three header bytes are split into fields. A final check ties that size to the header's bit
 * count.
 */
#include "ReadBufferDecoder.h"

#include <algorithm>

namespace {

// Header bytes of a read-buffer reply and the size of the data part's own header.
constexpr int LenByte = 1;
// The length byte counts these 21 leading bytes too, so a length of 32 means an 11-byte data part.
constexpr int DataPartStart = 21;
constexpr int DataHeaderSize = 3;

// The lines of the status register's bits, bit 7 first.
const char* const StatusBitLines[8] = {
    "  b7 - An Error occured",
    "  b6 - Inventory round done",
    "  b5 - NACK transmitted",
    "  b4 - ACK transmitted",
    "  b3 - Command transmitted",
    "  b2 - Correct response received from I or Q channel",
    "  b1 - I or Q channel active",
    "  b0 - Busy bit",
};

// The lines of the error register's bits 5 to 0; bits 7 and 6 have none.
const char* const ErrorBitLines[6] = {
    "  b5 - Wrong configuration",
    "  b4 - Data length buffer overflow,  more than 552 bits",
    "  b3 - Bit error detected on I or Q channel",
    "  b2 - CCMD request missed",
    "  b1 - At least one statistic counter reached max value",
    "  b0 - Data overflow",
};

// Two reply bytes read high byte first: 0x01 then 0x2C gives 300.
int HighFirstCounter(const TCmdParams& job, int position)
{
    return ReplyByte(job, position) * 256 + ReplyByte(job, position + 1);
}

void LogRegisters(const TCmdParams& job, const TDecodeLog& log)
{
    log("Items (including this one) = " + IntToStr(job.Items));
    log("Status = " + IntToHex(job.Status, 2));
    for (int bit = 7; bit >= 0; --bit)
        if (job.Status & (1 << bit))
            log(StatusBitLines[7 - bit]);
    log("Error = " + IntToHex(job.Error, 2));
    for (int bit = 5; bit >= 0; --bit)
        if (job.Error & (1 << bit))
            log(ErrorBitLines[5 - bit]);
    // Statistics are logged only with status bit 7 set; the edge counts read bytes 7-8 and 12-13,
    // so Statistics[0], [1], [5] and [6] appear only through them.
    if (job.Status & 0x80) {
        log("Statistics:");
        log("  Number of edges from I = " + IntToStr(HighFirstCounter(job, 7)));
        log("  Number of preamble errors from I = " + IntToStr(job.Statistics[2]));
        log("  Number of bit errors from I = " + IntToStr(job.Statistics[3]));
        log("  Number of CRC errors from I = " + IntToStr(job.Statistics[4]));
        log("  Number of edges from Q = " + IntToStr(HighFirstCounter(job, 12)));
        log("  Number of preamble errors from Q = " + IntToStr(job.Statistics[7]));
        log("  Number of bit errors from Q = " + IntToStr(job.Statistics[8]));
        log("  Number of CRC errors from Q = " + IntToStr(job.Statistics[9]));
    }
    log("(Start_ptr = " + IntToHex(job.Start_ptr, 4) + ")");
    log("(End_ptr = " + IntToHex(job.End_ptr, 4) + ")");
}

void LogDataContents(const TCmdParams& job, const TDecodeLog& log)
{
    log("Data contents:");
    log("  DataValid = " + IntToStr(job.DataValid));
    log("  DataSource = " + IntToStr(job.DataSource));
    log("  CRCStatus = " + IntToStr(job.CRCStatus));
    log("  CRCNStatus = " + IntToStr(job.CRCNStatus));
    log("  TTO message # = " + IntToStr(job.TTOMessage));
    log("  DataLength = " + IntToStr(job.DataLength));
    log("Data part = " + job.DataText);
}

} // namespace

void DecodeReadBufferReply(TCmdParams& Job, bool Verbose, const TDecodeLog& Log)
{
    // Cleared first so an early return leaves no stale flags; the UID adders skip a job with
    // either at zero.
    Job.DataValid = 0;
    Job.CRCStatus = 0;
    Job.Items = ReplyByte(Job, 4);
    Job.Status = ReplyByte(Job, 5);
    Job.Error = ReplyByte(Job, 6);
    for (int i = 0; i < StatisticsSize; ++i)
        Job.Statistics[i] = static_cast<std::uint8_t>(ReplyByte(Job, 7 + i));
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    Job.Start_ptr = ReplyByte(Job, 17) + 256 * ReplyByte(Job, 18);
    Job.End_ptr = ReplyByte(Job, 19) + 256 * ReplyByte(Job, 20);
    if (Verbose)
        LogRegisters(Job, Log);

    // The pointers wrap within 256: Start 0xF0 and End 0x05 give 5 - 240 + 256 = 21.
    Job.DataPartSize = Job.End_ptr - Job.Start_ptr;
    if (Job.DataPartSize < 0)
        Job.DataPartSize += 256;
    const int sizeByLen = ReplyByte(Job, LenByte) - DataPartStart;
    if (Job.DataPartSize == 0 && sizeByLen == 0) {
        Log("No data part present.");
        return;
    }
    // Both sizes must match and leave room for the three header bytes; otherwise jrError, and no
    // data fields are set.
    if (sizeByLen != Job.DataPartSize || sizeByLen < DataHeaderSize) {
        Log("Response data part has incorrect length!");
        Job.Command = jrError;
        return;
    }

    const int header0 = ReplyByte(Job, DataPartStart);
    const int header1 = ReplyByte(Job, DataPartStart + 1);
    const int header2 = ReplyByte(Job, DataPartStart + 2);
    Job.DataValid = (header0 >> 7) & 1;
    Job.DataSource = (header0 >> 6) & 1;
    Job.CRCStatus = (header0 >> 2) & 3;
    Job.CRCNStatus = header0 & 3;
    Job.TTOMessage = (header1 >> 4) & 15;
    // The number of data bits is ten bits wide: bits 1 and 0 of header byte 1 weigh 512 and 256,
    // header byte 2 gives the low eight. That spans every length up to the 552 bits the reader's
    // buffer can hold, with no gap between 256 and 511.
    Job.DataLength = ((header1 & 3) << 8) | header2;
    Job.DataText.clear();
    // The reply's last data byte leads the text, down to the first byte after the header.
    for (int k = Job.DataPartSize - 1; k >= DataHeaderSize; --k)
        Job.DataText += IntToHex(ReplyByte(Job, DataPartStart + k), 2);
    if (Verbose)
        LogDataContents(Job, Log);

    // The bit count must fill exactly the bytes present, rounded up: 64 bits need 3 + 8 = 11. The
    // fields decoded above keep their values on a mismatch.
    if (Job.DataPartSize != DataHeaderSize + (Job.DataLength + 7) / 8) {
        Log("Response firmware data part out of room!");
        Job.Command = jrError;
    }
}
