// Bootloader entry and firmware upload: find or switch on the board's bootloader, write the
// image page by page in bursts of word triples, then reconnect to the new application.
#include "FirmwareImage.h"
#include "TCom.h"

namespace {

constexpr std::uint8_t ProbeByte = 0x05;
constexpr std::uint8_t BootloaderAnswer = 0x03;
constexpr std::uint8_t PageStartByte = 0xD6;
constexpr std::uint8_t WordMark = 0xE7;
constexpr std::uint8_t PageAcknowledge = 0x03;
constexpr int BurstWords = 32;
// On the wire each word is a mark byte and two image bytes, so a burst of 32 words is 96 bytes
// carrying 64 image bytes.
constexpr int BurstBytes = 3 * BurstWords;
constexpr int BurstImageBytes = 2 * BurstWords;
constexpr int AcknowledgeReads = 200;
constexpr DWORD ReconnectWaitMs = 500;
// A last page that the image does not fill is padded with the value of erased flash, so the
// upload never reads beyond the image.
constexpr std::uint8_t PageFiller = 0xFF;

// The bootloader answers the probe with exactly one byte, 0x03.
bool ProbeAnswered(TCom& com, TCmdParams* job)
{
    job->Frame[0] = ProbeByte;
    job->FrameLength = 1;
    return com.SendRaw(job) == 1 && job->Reply[0] == BootloaderAnswer;
}

AnsiString PagesUploaded(int pages, const TCmdParams* job, const char* ending)
{
    // The page size in bytes is doubled as a long long, so a large word count cannot overflow an
    // int; 64 words print as 128 bytes.
    return IntToStr(pages) + " pages (each " + IntToStr(2LL * job->PageWords) +
           " bytes long) uploaded" + ending;
}

std::uint8_t ImageByte(const TCmdParams* job, long long offset)
{
    // Example: with a 100-byte image, offsets 100 and beyond read as 0xFF.
    return offset < job->FirmwareSize ? job->FirmwareImage[offset] : PageFiller;
}

// The image and page size that the poster set: at least one image byte, and pages made of
// whole bursts. Anything else is refused before the board is touched.
bool UploadIsWellFormed(TCom& com, const TCmdParams* job)
{
    if (!job->FirmwareImage || job->FirmwareSize <= 0) {
        com.Log("Error: No firmware image to upload.");
        return false;
    }
    if (job->PageWords <= 0 || job->PageWords % BurstWords != 0) {
        com.Log("Error: Firmware page size of " + IntToStr(job->PageWords) +
                " words is not a positive multiple of 32 words.");
        return false;
    }
    return true;
}

} // namespace

bool SetFirmwareImage(TCmdParams* params, std::span<const std::uint8_t> image, int pageWords)
{
    // Sizes beyond INT32_MAX are refused with params untouched, since the size is stored as a
    // 32-bit int. Only the pointer is kept, so the caller's buffer has to outlive the upload.
    if (image.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    params->FirmwareImage = image.data();
    params->FirmwareSize = static_cast<std::int32_t>(image.size());
    params->PageWords = pageWords;
    return true;
}

// Opens the port in bootloader mode and probes it. With no answer, it connects in application
// mode, sends the switch command and probes once more. It returns true with the port still open.
// On a second failed probe the port is closed.
bool TCom::EnterBootloader(TCmdParams* job)
{
    Log("Checking bootloader mode...");
    job->LinkMode = lmBootloader;
    if (OpenPort(job) != 0) {
        Log("Could not open port.");
        Connected = 0;
        return false;
    }
    if (!ProbeAnswered(*this, job)) {
        Log("Error: Firmware is in application mode.");
        Log("Trying to switch the firmware to bootloader mode...");
        if (!Connect(job)) {
            Log("Error: Could not initialise application mode.");
            Connected = 0;
            ClosePort();
            return false;
        }
        job->Command = ccReaderToBootloaderMode;
        BuildFrame(job);
        // Connected follows the switch command's result, but only the second probe decides what is
        // returned.
        if (SendCommand(job) == exOk) {
            Connected = 1;
            Log("Reader switched to bootloader mode.");
        } else {
            Connected = 0;
            Log("Error: Reader in unknown mode.");
        }
        Log("Checking bootloader mode...");
        if (!ProbeAnswered(*this, job)) {
            Log("Error: Firmware is in application mode or switch is not supported.");
            Log("Disconnect the power supply and connect it back to activate bootloader mode.");
            Log("Then, click on Upload firmware button again.");
            ClosePort();
            Connected = 0;
            return false;
        }
    }
    Log("Firmware is in bootloader mode.");
    return true;
}

// Returns 1 once the new application answers the version command, else 0. The first notification
// reports zero uploaded bytes before any check.
std::int8_t TCom::UploadFirmware(TCmdParams* job)
{
    job->UploadedBytes = 0;
    std::uint8_t pages = 0;  // wraps after 255, and so do the numbers in the log
    NotifyDone(job);

    if (!UploadIsWellFormed(*this, job) || !EnterBootloader(job))
        return 0;

    // Logs the pages done, warns of a corrupted application only if image bytes were already sent,
    // closes the port and returns 0.
    const auto synchronisationLost = [&] {
        Log("Error: page synchronization corrupted.");
        Log(PagesUploaded(pages, job, " only."));
        if (job->UploadedBytes != 0) {
            Log("Firmware application part is corrupted.");
            Log("Please, repeat the firmware upload again.");
        }
        ClosePort();
        return std::int8_t{0};
    };

    long long offset = 0;
    Log("Uploading ...");
    do {
        Send(&PageStartByte, 1);
        job->ReplyLength = 1;
        const int startRead = ReadReply(job, 0);
        Log("Block " + IntToStr(pages));
        // A page goes on only when the one-byte read after the start byte returns 0.
        if (startRead != 0)
            return synchronisationLost();

        // A 64-word page is two bursts, i.e. 128 image bytes, with offset growing by 2 per word.
        for (int words = 0; words < job->PageWords; words += BurstWords) {
            std::uint8_t burst[BurstBytes];
            for (int word = 0; word < BurstWords; ++word, offset += 2) {
                burst[3 * word] = WordMark;
                burst[3 * word + 1] = ImageByte(job, offset);
                burst[3 * word + 2] = ImageByte(job, offset + 1);
            }
            Send(burst, BurstBytes);
            // Filler bytes are counted too, so on a padded last page UploadedBytes can exceed
            // FirmwareSize.
            job->UploadedBytes += BurstImageBytes;
            NotifyDone(job);
        }
        ++pages;

        int acknowledgeRead = 0;
        // Up to 200 one-byte reads are made, stopping at the first that brings something; that
        // byte has to be 0x03.
        for (int read = 0; read < AcknowledgeReads && acknowledgeRead == 0; ++read) {
            job->ReplyLength = 1;
            acknowledgeRead = ReadReply(job, 0);
        }
        if (acknowledgeRead < 1 || job->Reply[0] != PageAcknowledge)
            return synchronisationLost();
    } while (offset < job->FirmwareSize);

    Log("Firmware has been updated successfully.");
    Log(PagesUploaded(pages, job, "."));
    Sleep(ReconnectWaitMs);

    job->LinkMode = lmApplication;
    if (OpenPort(job) != 0) {
        Log("Could not open port.");
        Connected = 0;
        return 0;
    }
    // The version command checks that the new application answers on the reopened port.
    job->Command = ccReaderVersion;
    BuildFrame(job);
    if (SendCommand(job) == exOk) {
        Connected = 1;
        Log("Reader connected.");
        return 1;
    }
    Connected = 0;
    Log("Error: Could not connect to the reader.");
    Log("Firmware application part is corrupted.");
    ClosePort();
    return 0;
}
