// Read Block and Write Block on the ZRP read/write page: against the simulated tag's memory, and
// the judging of made-up replies.
#include <gmock/gmock.h>

#include <filesystem>

#include "BufferReply.h"
#include "Commonroutines.h"
#include "PageFixture.h"
#include "testing/Screenshot.h"
#include "testing/UserActions.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using boardsim::ZrpTag;
using boardsim::ZrpUid;

namespace {

// The simulated tag's UID. Its hex spelling "0102030405A1" is what the grid, the data label and
// the posted UID are checked against.
constexpr ZrpUid Tag{0x01, 0x02, 0x03, 0x04, 0x05, 0xA1};
const char* const SelectUidBox = "Select one valid UID in the Received UIDs box, please.";
const char* const ReadOnlyBlockBox = "Block 0 and 15 cannot be written by this application.";
// The status captions are compared verbatim, so their leading spaces are part of what is expected.
const char* const StatusOk = "        O.K.";
const char* const StatusError = "   E R R O R";
const char* const ProcessIdle = "       IDLE";

// Maps a block number to the item of the block-number box: blocks 0 to 7 map to themselves and
// block 15 maps to item 8. Only those blocks are used here.
int ItemOfBlock(int block)
{
    return block == 15 ? 8 : block;  // the box offers 0 to 7 and 15
}

// The window after an inventory that found the tag, the tag's row selected.
class BlockPage : public PageFixture {
protected:
    // Adding the tag before the first Inventory click means the loop can find it. The second click
    // stops the loop, and Drain lets the stop's pending work finish before the page is turned.
    void SetUp() override
    {
        ConnectBoard();
        UseExampleScript();
        board->AddZrpTag(ZrpTag(Tag));
        form->ZRPInventoryButton->Click();
        // The test waits for a counted read so that the stop comes after the tag has been read at
        // least once. The Read button is expected to be enabled only then.
        ASSERT_TRUE(WaitUntil([&] { return form->ReadCount > 0; }));
        form->ZRPInventoryButton->Click();
        ASSERT_TRUE(Drain());
        ASSERT_TRUE(form->ZRPReadButton->Enabled);
        UserTurnPage(form->PageControl1, 1);
        // Clicking the cell selects the tag's row. Read and Write take their UID from the selected
        // row's column 1, which the next line checks.
        UserClickCell(form->ZRPGrid, 1, 1);
        ASSERT_EQ(form->ZRPGrid->Cells[1][form->ZRPGrid->Selection().Top](), "0102030405A1");
    }

    // Clicks the button for the block and waits until the request has ended.
    void RunRequest(TButton* button, int block)
    {
        // The item must be set before the click, because the click handler reads the block number
        // from the box.
        form->ZRPBlockNumber->ItemIndex = ItemOfBlock(block);
        button->Click();
        // The button's disabling and the " Configuring" caption are checked right after the click,
        // so both must happen within the click itself. The wait then treats re-enabling as the end
        // of the request.
        EXPECT_FALSE(button->Enabled);
        EXPECT_EQ(form->Label2->Caption(), " Configuring");
        ASSERT_TRUE(WaitUntil([&] { return bool(button->Enabled); }));
        EXPECT_EQ(form->Label2->Caption(), ProcessIdle);
    }
};

TEST_F(BlockPage, ReadsTheUidBlockAUserBlockAndTheLockBits)
{
    struct Case {
        int block;
        const char* label;
        const char* shown;
    };
    // For block 0 the UID is shown, for block 3 the six zero bytes of an unwritten user block, and
    // for block 15 all eight bytes, because lock bits carry no CRC.
    for (const Case& c : {Case{0, "UID", "0102030405A1"}, Case{3, "user data", "000000000000"},
                          Case{15, "lock bits, no CRC", "0000000000000000"}}) {
        RunRequest(form->ZRPReadButton, c.block);
        EXPECT_THAT(LogTexts(), Contains(AnsiString("Correct data = ") + c.shown)) << c.block;
        EXPECT_EQ(form->DataLabel->Caption(), c.shown);
        EXPECT_EQ(form->CRCLabel->Caption(), c.label);
        EXPECT_EQ(form->Label1->Caption(), StatusOk);
        EXPECT_TRUE(form->ZRPWriteButton->Enabled);
    }
    const std::uint8_t uid[6] = {0x01, 0x02, 0x03, 0x04, 0x05, 0xA1};
    // The posted UID carries a CRC made with Crc16Cms over the six UID bytes, with the high byte
    // first. The user CRC at the write test is appended low byte first.
    const std::uint16_t crc = Crc16Cms(uid, 6);
    EXPECT_EQ(CmdParams.UID, "0102030405A1" + IntToHex(crc >> 8, 2) + IntToHex(crc & 0xFF, 2));
    EXPECT_EQ(CmdParams.GridMode, gmNone);
    // A read ends on a poll that finds no pending data, so the last recorded completion has that
    // result.
    EXPECT_THAT(Form().completions.back().result, jrNoPendingData);

    // The read of block 0 is repeated so that the screenshot shows the page just after a UID read.
    // The folder is created first because saving needs it to exist.
    RunRequest(form->ZRPReadButton, 0);
    const std::filesystem::path folder(RFID_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(SaveScreenshot(form.get(), (folder / "zrp-rw-page-after-block-read.png").string()));
}

TEST_F(BlockPage, CorruptedCrcIsAWrongCrc)
{
    // The block's data is kept but its CRC no longer matches. The expected text is then built from
    // whatever the board stores.
    board->CorruptBlockCrc(Tag, 3);
    RunRequest(form->ZRPReadButton, 3);
    const boardsim::Bytes stored = board->ZrpBlock(Tag, 3);
    AnsiString dataText;
    // Each of the eight stored bytes becomes two hex digits, first byte first. A rejected block
    // therefore shows 16 digits, CRC included.
    for (std::uint8_t byte : stored) dataText += IntToHex(byte, 2);
    EXPECT_TRUE(ContainsInOrder(LogTexts(),
                                {"Error: Incorrect data = " + dataText, "The block might be uninitialised."}));
    EXPECT_EQ(form->CRCLabel->Caption(), "Wrong CRC");
    EXPECT_EQ(form->DataLabel->Caption(), dataText);
    EXPECT_EQ(form->Label1->Caption(), StatusError);
}

TEST_F(BlockPage, WrittenBlockHoldsDataAndUserCrcAndReadsBackCorrect)
{
    form->ZRPRWDataMaskEdit->Text = "123456789ABC";
    RunRequest(form->ZRPWriteButton, 5);
    EXPECT_EQ(form->Label1->Caption(), StatusOk);
    EXPECT_EQ(form->BlockOk, 1);
    const std::uint8_t data[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    // The user CRC comes from Crc16Poly9025 over the six data bytes. The board stores it low byte
    // first after the data, and the posted block data spells it the same way.
    const std::uint16_t crc = Crc16Poly9025(data, 6);
    EXPECT_THAT(board->ZrpBlock(Tag, 5),
                ElementsAre(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, crc & 0xFF, crc >> 8));
    EXPECT_EQ(CmdParams.BlockData, "123456789ABC" + IntToHex(crc & 0xFF, 2) + IntToHex(crc >> 8, 2));

    // Reading the block back accepts it and shows only the 12 data digits, without the CRC.
    RunRequest(form->ZRPReadButton, 5);
    EXPECT_THAT(LogTexts(), Contains("Correct data = 123456789ABC"));
    EXPECT_EQ(form->DataLabel->Caption(), "123456789ABC");
}

TEST_F(BlockPage, BlocksZeroAndFifteenAreNotWritten)
{
    // Both clicks are made before draining. Each one must be refused on the spot with its own box,
    // so exactly two boxes are expected.
    for (int block : {0, 15}) {
        form->ZRPBlockNumber->ItemIndex = ItemOfBlock(block);
        form->ZRPWriteButton->Click();
    }
    ASSERT_TRUE(Drain());
    EXPECT_EQ(boxes.size(), 2u);
    for (const RecordedBox& box : boxes) EXPECT_EQ(box.text, ReadOnlyBlockBox);
    EXPECT_EQ(Completions(coZRPWritePoll), 0u);
    EXPECT_TRUE(form->ZRPWriteButton->Enabled);
    // Block 0 still holds the UID bytes. Its two CRC bytes are left unchecked.
    EXPECT_THAT(board->ZrpBlock(Tag, 0),
                ElementsAre(0x01, 0x02, 0x03, 0x04, 0x05, 0xA1, ::testing::_, ::testing::_));
}

// The handlers on made-up replies, with no engine behind the window.
class BlockJudging : public PageFixture {
protected:
    void SetUp() override
    {
        // With the window closed, the handlers can be called directly on made-up jobs, and nothing
        // they post reaches an engine.
        OpenObservedWindow();
        CloseWindow();  // what the handlers post is dropped
    }

    // A read of the block: `spelled` are bytes 0 to 7 as the data text shows them.
    static TCmdParams BlockReply(int block, std::array<std::uint8_t, 8> spelled, int crcStatus, int bits = 64,
                                 bool valid = true, std::uint8_t status = 0x04)
    {
        BufferReply reply;
        reply.status = status;
        // The data part holds the bytes in the reverse of the data text's order. Reversing
        // `spelled` therefore makes spelled[0] the first byte shown.
        reply.dataPart = ItemDataPart(valid, 0, crcStatus, bits, {spelled.rbegin(), spelled.rend()});
        TCmdParams job = reply.Job();
        job.BlockNumber = block;
        return job;
    }

    // Hands the job to the read's poll handler (which decodes it in place); the judging lines.
    std::vector<AnsiString> Poll(TCmdParams& job)
    {
        // Only log lines added by this poll are scanned. Of those, only the verdict lines are
        // kept, so messages such as "No data part present." must be checked in the full log.
        const std::size_t before = LogTexts().size();
        form->OnZRPReadBlockPoll(job);
        const auto all = LogTexts();
        std::vector<AnsiString> judged;
        for (std::size_t i = before; i < all.size(); ++i)
            if (all[i].starts_with("Correct") || all[i].starts_with("Error: Incorrect") ||
                all[i].starts_with("The block"))
                judged.push_back(all[i]);
        return judged;
    }

    void SelectUid(const AnsiString& uid)
    {
        form->ZRPGrid->Cells[1][1] = uid;
        // The selection covers row 1, the row whose column 1 was just set, so the click handlers
        // take this text as the UID.
        form->ZRPGrid->Selection = TGridRect{0, 1, 1, 1};
    }
};

struct JudgeCase {
    const char* name;
    int block;
    std::array<std::uint8_t, 8> spelled;
    int crcStatus;
    int bits;
    bool valid;
    const char* label;  // "Wrong CRC" when not accepted
    const char* shown;
};

class BlockJudgingTable : public BlockJudging, public ::testing::WithParamInterface<JudgeCase> {};

// The UID 000000000000 has the UID CRC 0x00D8; the data 000000000000 the user CRC 0x8B59.
TEST_P(BlockJudgingTable, AcceptsOnlyWhatTheBlockKindAllows)
{
    const JudgeCase& c = GetParam();
    // The expected CRC label doubles as the verdict: every label other than "Wrong CRC" means the
    // block is accepted.
    const bool accepted = std::string(c.label) != "Wrong CRC";
    TCmdParams job = BlockReply(c.block, c.spelled, c.crcStatus, c.bits, c.valid);
    const auto judged = Poll(job);
    if (accepted) {
        EXPECT_THAT(judged, ElementsAre(AnsiString("Correct data = ") + c.shown));
        EXPECT_EQ(form->Label1->Caption(), StatusOk);
        EXPECT_EQ(form->BlockOk, 1);
    } else {
        // The rejected text is the DataText that the poll decoded into the job in place, so it
        // need not be rebuilt here.
        EXPECT_THAT(judged,
                    ElementsAre("Error: Incorrect data = " + job.DataText, "The block might be uninitialised."));
        EXPECT_EQ(form->Label1->Caption(), StatusError);
        EXPECT_EQ(form->BlockOk, 0);
    }
    EXPECT_EQ(form->CRCLabel->Caption(), c.label);
    EXPECT_EQ(form->DataLabel->Caption(), c.shown);
}

// The UID CRC 0x00D8 is spelled high byte first in bytes 6 and 7. The user CRC 0x8B59 is spelled
// low byte first, matching the order of the posted UID and block data.
constexpr std::array<std::uint8_t, 8> ZeroUidBlock{0, 0, 0, 0, 0, 0, 0x00, 0xD8};
constexpr std::array<std::uint8_t, 8> ZeroUserBlock{0, 0, 0, 0, 0, 0, 0x59, 0x8B};

// The table shows the rules as cases. Block 0 needs CRC status 3 and block 3 needs status 0. In
// block 0, byte 6's lowest bit is ignored but byte 7 is compared. In a user block, byte 7's lowest
// bit is ignored but byte 6 is compared. A user block of 63 bits or an invalid item is rejected.
// Block 15 is accepted whatever its CRC status, but only while valid. Accepted UID and user blocks
// show 12 digits, and rejected ones show 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockJudgingTable,
    ::testing::Values(
        JudgeCase{"UidBlock", 0, ZeroUidBlock, 3, 64, true, "UID", "000000000000"},
        JudgeCase{"UidBlockByte6LowestBitIgnored", 0, {0, 0, 0, 0, 0, 0, 0x01, 0xD8}, 3, 64, true, "UID",
                  "000000000000"},
        JudgeCase{"UidBlockByte7Compared", 0, {0, 0, 0, 0, 0, 0, 0x00, 0xD9}, 3, 64, true, "Wrong CRC",
                  "00000000000000D9"},
        JudgeCase{"UidBlockNeedsACrcStatus", 0, ZeroUidBlock, 0, 64, true, "Wrong CRC", "00000000000000D8"},
        JudgeCase{"UserBlock", 3, ZeroUserBlock, 0, 64, true, "user data", "000000000000"},
        JudgeCase{"UserBlockByte7LowestBitIgnored", 14, {0, 0, 0, 0, 0, 0, 0x59, 0x8A}, 0, 64, true,
                  "user data", "000000000000"},
        JudgeCase{"UserBlockByte6Compared", 1, {0, 0, 0, 0, 0, 0, 0x58, 0x8B}, 0, 64, true, "Wrong CRC",
                  "000000000000588B"},
        JudgeCase{"UserBlockNeedsNoCrcStatus", 3, ZeroUserBlock, 3, 64, true, "Wrong CRC",
                  "000000000000598B"},
        JudgeCase{"UserBlockOf63Bits", 3, ZeroUserBlock, 0, 63, true, "Wrong CRC", "000000000000598B"},
        JudgeCase{"UserBlockNotValid", 3, ZeroUserBlock, 0, 64, false, "Wrong CRC", "000000000000598B"},
        JudgeCase{"LockBits", 15, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}, 0, 64, true,
                  "lock bits, no CRC", "1122334455667788"},
        JudgeCase{"LockBitsWhateverTheCrcStatus", 15, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}, 3, 64,
                  true, "lock bits, no CRC", "1122334455667788"},
        JudgeCase{"LockBitsNotValid", 15, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}, 3, 64, false,
                  "Wrong CRC", "1122334455667788"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockJudging, CommandTransmittedReplyIsNotJudged)
{
    // A reply with status 0x0C produces no verdict. The labels keep their dash placeholders and
    // BlockOk stays 0.
    TCmdParams job = BlockReply(0, ZeroUidBlock, 3, 64, true, 0x0C);
    EXPECT_TRUE(Poll(job).empty());
    EXPECT_EQ(form->CRCLabel->Caption(), "------");
    EXPECT_EQ(form->DataLabel->Caption(), "------------");
    EXPECT_EQ(form->BlockOk, 0);
}

TEST_F(BlockJudging, ReplyWithoutDataPartIsNotAccepted)
{
    // An empty BufferReply has no data part. The block is still judged and rejected, with an empty
    // data text.
    BufferReply reply;
    TCmdParams job = reply.Job();
    job.BlockNumber = 3;
    EXPECT_THAT(Poll(job), ElementsAre("Error: Incorrect data = ", "The block might be uninitialised."));
    EXPECT_THAT(LogTexts(), Contains("No data part present."));
    EXPECT_EQ(form->DataLabel->Caption(), "");
    EXPECT_EQ(form->CRCLabel->Caption(), "Wrong CRC");
}

TEST_F(BlockJudging, StatusLampAtTheEndFollowsWhetherAnyBlockWasAccepted)
{
    TCmdParams noData;
    noData.Command = jrNoPendingData;

    // The final poll with no pending data sets the lamp from BlockOk, ends the request and
    // re-enables Read.
    form->BlockOk = 0;
    form->OnZRPReadBlockPoll(noData);  // nothing judged
    EXPECT_EQ(form->Label1->Caption(), StatusError);
    EXPECT_EQ(form->Label2->Caption(), ProcessIdle);
    EXPECT_TRUE(form->ZRPReadButton->Enabled);

    TCmdParams good = BlockReply(3, ZeroUserBlock, 0);
    TCmdParams bad = BlockReply(3, {0, 0, 0, 0, 0, 0, 0x58, 0x8B}, 0);
    Poll(good);
    // A rejected block after an accepted one changes the CRC label but does not take back the OK
    // lamp set at the end.
    Poll(bad);
    EXPECT_EQ(form->CRCLabel->Caption(), "Wrong CRC");
    form->OnZRPReadBlockPoll(noData);
    EXPECT_EQ(form->Label1->Caption(), StatusOk);
}

TEST_F(BlockJudging, FailuresEndTheRequestWithTheirTexts)
{
    form->ZRPReadButton->Enabled = false;
    TCmdParams failed;
    failed.Command = jrError;
    failed.ErrorText = "Error on line 7";
    // A failed read logs "Read failed." followed by the job's error text, and ends the request.
    form->OnZRPReadBlockDone(failed);
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Read failed.", "Error on line 7"}));
    EXPECT_TRUE(form->ZRPReadButton->Enabled);
    EXPECT_EQ(form->Label2->Caption(), ProcessIdle);

    form->ZRPReadButton->Enabled = false;
    TCmdParams undecodable = BlockReply(3, ZeroUserBlock, 0);
    // With Reply[1] set to 40, decoding fails. The poll logs the length error, then "Read
    // failed.", and ends the read.
    undecodable.Reply[1] = 40;  // LEN and the pointers disagree
    form->OnZRPReadBlockPoll(undecodable);
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Response data part has incorrect length!", "Read failed."}));
    EXPECT_TRUE(form->ZRPReadButton->Enabled);

    failed.ErrorText = "";
    failed.Command = jrNoResponse;
    // A failed write poll logs "Write failed." followed by its error text, even when that text is
    // empty.
    form->OnZRPWritePoll(failed);
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Write failed.", ""}));
}

TEST_F(BlockJudging, WriteSucceedsOnceAReplyShowsTheCommandTransmitted)
{
    TCmdParams noData;
    noData.Command = jrNoPendingData;
    form->BlockOk = 0;
    // With status 0x08 but an undecodable length, the write neither succeeds nor ends, and the
    // page still shows " Reading".
    TCmdParams undecodable = BlockReply(3, ZeroUserBlock, 0, 64, true, 0x08);
    undecodable.Reply[1] = 40;
    form->OnZRPWritePoll(undecodable);  // does not end the write, and is no success
    EXPECT_EQ(form->BlockOk, 0);
    EXPECT_EQ(form->Label2->Caption(), "    Reading");

    BufferReply transmitted;
    transmitted.status = 0x08;
    // An empty reply with status 0x08 is enough to mark the write a success.
    TCmdParams job = transmitted.Job();
    form->OnZRPWritePoll(job);
    EXPECT_EQ(form->BlockOk, 1);
    form->OnZRPWritePoll(noData);
    EXPECT_EQ(form->Label1->Caption(), StatusOk);
    EXPECT_EQ(form->Label2->Caption(), ProcessIdle);
    EXPECT_TRUE(form->ZRPWriteButton->Enabled);
}

TEST_F(BlockJudging, UidAndBlockDataArePostedWithTheirCrcs)
{
    SelectUid("000000000000");
    form->ZRPBlockNumber->ItemIndex = 3;
    form->ZRPReadButtonClick(nullptr);
    // Block 3 is item 3. The UID posted with the read carries its CRC 0x00D8 high byte first.
    EXPECT_EQ(CmdParams.UID, "00000000000000D8");
    EXPECT_EQ(CmdParams.BlockNumber, 3);
    EXPECT_EQ(CmdParams.GridMode, gmNone);

    form->ZRPRWDataMaskEdit->Text = "000000000000";
    form->ZRPWriteButtonClick(nullptr);
    // The block data is posted with the user CRC 0x8B59, low byte first.
    EXPECT_EQ(CmdParams.BlockData, "000000000000598B");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BlockJudging, NoValidUidSelectedGivesTheBox)
{
    // None of these is a 12-digit UID: the first is empty, the second has 10 digits and the third
    // has 14. Read and Write each refuse every one, which makes six boxes.
    for (const char* uid : {"", "0102030405", "0102030405A1FF"}) {
        SelectUid(uid);
        form->ZRPBlockNumber->ItemIndex = 3;
        form->ZRPReadButtonClick(nullptr);
        form->ZRPWriteButtonClick(nullptr);
    }
    ASSERT_EQ(boxes.size(), 6u);
    for (const RecordedBox& box : boxes) {
        EXPECT_EQ(box.text, SelectUidBox);
        EXPECT_EQ(box.flags, MB_OK | MB_ICONERROR);
    }
}

TEST_F(BlockJudging, DataEditKeepsTheLastAllHexadecimalText)
{
    form->ZRPRWDataMaskEdit->Text = "12345678ABCD";
    // Setting the edit's text also updates the posted block data.
    EXPECT_EQ(CmdParams.BlockData, "12345678ABCD");
    // A non-hex letter, a space or lowercase digits make the text rejected. The edit then keeps
    // its last text and the block data is unchanged.
    for (const char* typed : {"12345678ABCG", "1234 678ABCD", "12345678abcd"}) {
        form->ZRPRWDataMaskEdit->Text = typed;
        EXPECT_EQ(form->ZRPRWDataMaskEdit->Text(), "12345678ABCD") << typed;
        EXPECT_EQ(CmdParams.BlockData, "12345678ABCD");
    }
}

// After a write the block data holds its 16 digits with the user CRC; put back into the edit,
// whose mask keeps 12 positions, it shows the first 12, which then become the block data again.
TEST_F(BlockJudging, DataEditAfterAWriteShowsTheDataWithoutItsCrc)
{
    SelectUid("0102030405A1");
    form->ZRPBlockNumber->ItemIndex = 3;
    form->ZRPRWDataMaskEdit->Text = "123456789ABC";
    form->ZRPWriteButtonClick(nullptr);
    ASSERT_EQ(CmdParams.BlockData.size(), 16u);
    // The space makes this text rejected. That exposes what the edit falls back to: the block
    // data's first 12 digits.
    form->ZRPRWDataMaskEdit->Text = "1234 6789ABC";
    EXPECT_EQ(form->ZRPRWDataMaskEdit->Text(), "123456789ABC");
    EXPECT_EQ(CmdParams.BlockData, "123456789ABC");
}

}  // namespace
