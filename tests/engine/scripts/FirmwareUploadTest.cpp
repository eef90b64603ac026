// Firmware upload jobs against the simulated board's bootloader: entry, pages, progress
// completions, the reconnect, and each failure with its log lines.
#include <algorithm>
#include <iterator>
#include <numeric>

#include "BoardEngine.h"
#include "FirmwareImage.h"

namespace {

using Lines = std::vector<AnsiString>;

// Fixture for upload jobs: each test builds an image, adjusts the simulated bootloader, posts
// jkUploadFirmware and then checks the window's log lines, trace and completions. No test here
// calls ConnectReader first, so the port is reached only through the upload job with the
// template's PortName.
class FirmwareUpload : public BoardEngine {
protected:
    // Kept as a member because the job record points at these bytes rather than holding its own
    // (FirmwareImageSetting compares the pointer). The tests also cut the expected pages out of
    // it.
    std::vector<std::uint8_t> image;

    // pageWords is passed through unchecked so that the RefusedUploads cases can hand in 0, 48 or
    // -32. A failed ASSERT here ends only this helper, not the calling test.
    void SetImage(std::size_t size, int pageWords)
    {
        image.resize(size);
        // Fills the image with 1, 2, 3 and so on as uint8_t, wrapping from 255 to 0. Every page
        // then differs, so a page written out of order or in the wrong place shows in
        // PagesWritten.
        std::iota(image.begin(), image.end(), std::uint8_t{1});
        ASSERT_TRUE(SetFirmwareImage(&templ, image, pageWords));
    }

    // The board's bootloader, healthy but for what `change` sets.
    template <typename Change>
    void SetBootloader(Change change)
    {
        // Default-constructed settings are the healthy bootloader. The lambda changes only the one
        // field a test is about before the board takes them.
        boardsim::BootloaderSettings settings;
        change(settings);
        board.SetBootloaderSettings(settings);
    }

    // Posts the upload and waits for its final completion.
    const testsupport::Completion& Upload()
    {
        // Uses the default callback coNone; these tests read the completions' upload fields rather
        // than an option.
        Post(jkUploadFirmware);
        // Progress completions carry uploadDone 0. Only the final one has 1, so this waits past
        // every progress report.
        EXPECT_TRUE(window.WaitUntil([&] {
            return !window.completions.empty() && window.completions.back().uploadDone == 1;
        }));
        return window.completions.back();
    }

    // Asks whether `run` appears in window.lines as a contiguous block in the same order, with no
    // other line between its entries. An empty run always matches, because std::search returns the
    // first position for it.
    bool Logged(const Lines& run) const
    {
        return std::search(window.lines.begin(), window.lines.end(), run.begin(), run.end()) !=
               window.lines.end();
    }

    bool LoggedLine(const AnsiString& line) const { return Logged({line}); }

    // Collects the byte counts of the progress completions in arrival order. The final completion,
    // with uploadDone 1, is left out.
    std::vector<int> ProgressBytes() const
    {
        std::vector<int> bytes;
        for (const auto& done : window.completions)
            if (done.uploadDone == 0)
                bytes.push_back(done.uploadedBytes);
        return bytes;
    }
};

// 64 words make 128-byte pages, so 256 bytes give 2 pages. Progress comes in 64-byte steps
// starting at 0: 0, 64, 128, 192, 256. That is five progress completions, plus the final one.
TEST_F(FirmwareUpload, BoardAlreadyInItsBootloaderTakesTwoPages)
{
    board.SetBootloaderMode(true);
    SetImage(256, 64);

    const auto& last = Upload();

    EXPECT_EQ(last.uploadResult, 1);
    EXPECT_EQ(ProgressBytes(), (std::vector<int>{0, 64, 128, 192, 256}));
    std::vector<AnsiString> notifications;
    // rfind(prefix, 0) == 0 is a prefix test, so only status and completion notifications stay, in
    // trace order.
    std::copy_if(window.trace.begin(), window.trace.end(), std::back_inserter(notifications),
                 [](const AnsiString& entry) { return entry.rfind("<status", 0) == 0 ||
                                                      entry.rfind("<done", 0) == 0; });
    EXPECT_EQ(notifications, (Lines{"<status 2>", "<done 0>", "<done 0>", "<done 0>", "<done 0>",
                                    "<done 0>", "<status 3>", "<done 0>"}));
    EXPECT_TRUE(Logged({"|05 |", "<03 >", "Firmware is in bootloader mode.", "Uploading ...",
                        "Block 0", "Block 1", "Firmware has been updated successfully.",
                        "2 pages (each 128 bytes long) uploaded."}));
    EXPECT_FALSE(LoggedLine("Error: Firmware is in application mode."));
    // After a successful upload the log ends with the reconnect to the new application.
    EXPECT_EQ(window.lines.back(), "Reader connected.");
    // The board got the image split at byte 128, each page in image order.
    EXPECT_EQ(board.PagesWritten(),
              (std::vector<boardsim::Bytes>{{image.begin(), image.begin() + 128},
                                            {image.begin() + 128, image.end()}}));
    EXPECT_EQ(engine->Connected, 1);
}

// SetBootloaderMode is not called, so the board answers as its application. The 128-byte image
// fits a single 64-word page.
TEST_F(FirmwareUpload, BoardInItsApplicationIsSwitchedOver)
{
    SetImage(128, 64);

    EXPECT_EQ(Upload().uploadResult, 1);
    EXPECT_TRUE(Logged({"Error: Firmware is in application mode.",
                        "Trying to switch the firmware to bootloader mode..."}));
    // The 110-dash line is the separator logged before each exchange, here the switch command's.
    EXPECT_TRUE(Logged({"Reader connected.", std::string(110, '-'), "Reader to bootloader mode",
                        "Sent: |02 03 F3 F0 03|"}));
    EXPECT_TRUE(Logged({"Reader switched to bootloader mode.", "Checking bootloader mode..."}));
    EXPECT_TRUE(Logged({"<03 >", "Firmware is in bootloader mode.", "Uploading ..."}));
    EXPECT_EQ(board.PagesWritten().size(), 1u);
}

TEST_F(FirmwareUpload, FailedSwitchStillUploadsWhenTheProbeIsAnswered)
{
    // The switch reply is missing, so the mode is unknown. The test expects the probe that follows
    // to find the bootloader and the upload to go on.
    board.AddFault(boardsim::Fault::Silent().For(0xF3));  // the switch works, its reply is lost
    SetImage(128, 64);

    EXPECT_EQ(Upload().uploadResult, 1);
    EXPECT_TRUE(Logged({"Error: Reader in unknown mode.", "Checking bootloader mode..."}));
    EXPECT_FALSE(LoggedLine("Reader switched to bootloader mode."));
}

// 32 words give 64-byte pages. 100 bytes fill page 0 with bytes 0-63, and page 1 holds the
// remaining 36 followed by 28 bytes of 0xFF. Progress therefore counts the padded 128, not 100.
TEST_F(FirmwareUpload, ShortLastPageIsPaddedWithFF)
{
    board.SetBootloaderMode(true);
    SetBootloader([](auto& s) { s.pageWords = 32; });
    SetImage(100, 32);

    EXPECT_EQ(Upload().uploadResult, 1);
    EXPECT_EQ(ProgressBytes(), (std::vector<int>{0, 64, 128}));
    boardsim::Bytes lastPage(image.begin() + 64, image.end());
    lastPage.resize(64, 0xFF);
    EXPECT_EQ(board.PagesWritten(),
              (std::vector<boardsim::Bytes>{{image.begin(), image.begin() + 64}, lastPage}));
    EXPECT_TRUE(LoggedLine("2 pages (each 64 bytes long) uploaded."));
}

// A case the job rejects before it sends anything. `line` is the only error line expected before
// the restart advice.
struct RefusedUpload {
    const char* title;
    std::size_t imageSize;
    int pageWords;
    const char* line;
};

// Makes gtest print the case title instead of the raw bytes of the struct.
void PrintTo(const RefusedUpload& c, std::ostream* os) { *os << c.title; }

class RefusedUploads : public FirmwareUpload,
                       public ::testing::WithParamInterface<RefusedUpload> {};

// The board is in its bootloader, so any byte sent would be received. The log holds exactly two
// lines, not even "Checking bootloader mode...", and the only progress report is the initial 0.
TEST_P(RefusedUploads, TouchNothing)
{
    board.SetBootloaderMode(true);
    SetImage(GetParam().imageSize, GetParam().pageWords);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_EQ(window.lines, (Lines{GetParam().line,
                                   "Restart the reader and reestablish the connection is recommended."}));
    EXPECT_EQ(ProgressBytes(), std::vector<int>{0});
    EXPECT_TRUE(board.ReceivedBytes().empty());
}

// The page size must be a positive multiple of 32 words. 48 is not a multiple, 0 is not positive,
// and -32 is a multiple but negative. An empty image is refused on its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedUploads,
    ::testing::Values(
        RefusedUpload{"page of 48 words", 256, 48,
                      "Error: Firmware page size of 48 words is not a positive multiple of 32 words."},
        RefusedUpload{"page of no words", 256, 0,
                      "Error: Firmware page size of 0 words is not a positive multiple of 32 words."},
        RefusedUpload{"negative page", 256, -32,
                      "Error: Firmware page size of -32 words is not a positive multiple of 32 words."},
        RefusedUpload{"empty image", 0, 64, "Error: No firmware image to upload."}));

// The bootloader answers the page start with an unexpected byte, so page 0 fails before any data
// goes out. Zero pages are counted, and no corruption warning is logged because nothing was
// written.
TEST_F(FirmwareUpload, ByteAfterThePageStartLosesSynchronisationBeforeAnyBurst)
{
    board.SetBootloaderMode(true);
    SetBootloader([](auto& s) { s.answerToPageStart = 0x55; });
    SetImage(256, 64);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Uploading ...", "Block 0", "Error: page synchronization corrupted.",
                        "0 pages (each 128 bytes long) uploaded only.",
                        "Restart the reader and reestablish the connection is recommended."}));
    EXPECT_FALSE(LoggedLine("Firmware application part is corrupted."));
    EXPECT_EQ(ProgressBytes(), std::vector<int>{0});
}

// 32-word pages split 256 bytes into 4 pages of 64 bytes. Pages 0 and 1 are acknowledged and page
// 2 is not. The count of 3 includes the unacknowledged page whose data went out, and Block 3 is
// never started.
TEST_F(FirmwareUpload, NoAcknowledgeAfterTheThirdPage)
{
    board.SetBootloaderMode(true);
    SetBootloader([](auto& s) { s.pageWords = 32; s.silentFromPage = 2; });
    SetImage(256, 32);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Block 2", "Error: page synchronization corrupted.",
                        "3 pages (each 64 bytes long) uploaded only.",
                        "Firmware application part is corrupted.",
                        "Please, repeat the firmware upload again."}));
    EXPECT_FALSE(LoggedLine("Block 3"));
    EXPECT_EQ(window.statuses.back(), coError);
}

// The single page is sent but acknowledged with the wrong byte, so it counts as 1 page uploaded
// and the application part is reported corrupted.
TEST_F(FirmwareUpload, WrongAcknowledgeByte)
{
    board.SetBootloaderMode(true);
    SetBootloader([](auto& s) { s.acknowledge = 0x06; });
    SetImage(256, 64);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Block 0", "Error: page synchronization corrupted.",
                        "1 pages (each 128 bytes long) uploaded only.",
                        "Firmware application part is corrupted."}));
}

// No page is acknowledged. The handler drops the line while the window serves the progress report
// for byte 128, the end of page 0. The engine must then end its wait for the acknowledge with a
// synchronisation error instead of going on to Block 1.
TEST_F(FirmwareUpload, PortBreaksWhileTheAcknowledgeIsAwaited)
{
    board.SetBootloaderMode(true);
    SetBootloader([](auto& s) { s.silentFromPage = 0; });
    SetImage(256, 64);
    window.SetCompletionHandler([&](const testsupport::Completion& done, TCmdParams*) {
        if (done.uploadDone == 0 && done.uploadedBytes == 128)
            board.DropLine();  // the first page's last burst has gone out
    });

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Error: page synchronization corrupted.",
                        "1 pages (each 128 bytes long) uploaded only.",
                        "Firmware application part is corrupted."}));
    EXPECT_FALSE(LoggedLine("Block 1"));
}

// The pages are written, but the new application never answers the reconnect, so the job fails and
// leaves Connected at 0.
TEST_F(FirmwareUpload, NewApplicationDoesNotAnswer)
{
    board.SetBootloaderMode(true);
    SetBootloader([](auto& s) { s.answersAfterUpload = false; });
    SetImage(128, 64);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Error: Could not connect to the reader.",
                        "Firmware application part is corrupted.",
                        "Restart the reader and reestablish the connection is recommended."}));
    EXPECT_EQ(engine->Connected, 0);
}

// Always() keeps every connect frame unanswered. The job must give up before the switch to the
// bootloader, so no page is written.
TEST_F(FirmwareUpload, ApplicationThatDoesNotAnswerTheConnectIsNotSwitched)
{
    board.AddFault(boardsim::Fault::Silent().For(0xFD).Always());
    SetImage(128, 64);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Error: Could not connect to the reader.",
                        "Error: Could not initialise application mode.",
                        "Restart the reader and reestablish the connection is recommended."}));
    EXPECT_FALSE(LoggedLine("Reader to bootloader mode"));
    EXPECT_EQ(engine->Connected, 0);
    EXPECT_TRUE(board.PagesWritten().empty());
}

// The application cannot switch to the bootloader, so the user is told to power-cycle the reader.
// Nothing is written and the engine stays unconnected.
TEST_F(FirmwareUpload, SwitchNotSupported)
{
    SetBootloader([](auto& s) { s.switchSupported = false; });
    SetImage(128, 64);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Error: Firmware is in application mode or switch is not supported.",
                        "Disconnect the power supply and connect it back to activate bootloader mode.",
                        "Then, click on Upload firmware button again."}));
    EXPECT_EQ(engine->Connected, 0);
    EXPECT_TRUE(board.PagesWritten().empty());
}

TEST_F(FirmwareUpload, PortThatDoesNotOpen)
{
    // The link serves only ComNumber, so this port cannot be opened. "Checking bootloader mode..."
    // is logged before the open is attempted.
    templ.PortName = "COM" + std::to_string(ComNumber + 1);
    SetImage(128, 64);

    EXPECT_EQ(Upload().uploadResult, 0);
    EXPECT_TRUE(Logged({"Checking bootloader mode..."}));
    EXPECT_TRUE(LoggedLine("Could not open port."));
}

TEST(FirmwareImageSetting, PointsTheRecordAtTheImage)
{
    TCmdParams params;
    const std::uint8_t bytes[3] = {1, 2, 3};

    // EXPECT_EQ on the pointer compares addresses, so the record must point at the caller's array
    // itself.
    ASSERT_TRUE(SetFirmwareImage(&params, bytes, 64));
    EXPECT_EQ(params.FirmwareImage, bytes);
    EXPECT_EQ(params.FirmwareSize, 3);
    EXPECT_EQ(params.PageWords, 64);
}

} // namespace
