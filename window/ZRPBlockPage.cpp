// The ZRP read/write page's Read Block and Write Block: one block of the tag selected in the grid,
// read and judged by the kind of block, or written with its user CRC.
#include <algorithm>
#include <array>
#include <cstdint>

#include "Commonroutines.h"
#include "main.h"

namespace {

constexpr int UidColumn = 1;
constexpr int UidDigits = 12;
constexpr int BlockBits = 64;
constexpr int UidBlock = 0;
constexpr int FirstUserBlock = 1;
constexpr int LastUserBlock = 14;
constexpr int LockBlock = 15;
constexpr int CommandTransmittedBit = 0x08;

const char* const SelectUidText = "Select one valid UID in the Received UIDs box, please.";

using SixBytes = std::array<std::uint8_t, 6>;
using EightBytes = std::array<std::uint8_t, 8>;

// Byte i of a text of hexadecimal digits: the low 8 bits of characters 2i and 2i + 1 read as one
// number (a position past the text's end reads as no digit, 0).
std::uint8_t ByteOfText(const AnsiString& text, std::size_t i)
{
    const std::size_t at = std::min(2 * i, text.size());
    return static_cast<std::uint8_t>(HexToInt64(text.substr(at, 2).c_str()) & 0xFF);
}

template <std::size_t N>
std::array<std::uint8_t, N> BytesOfText(const AnsiString& text)
{
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = ByteOfText(text, i);
    return bytes;
}

AnsiString TextOfBytes(const SixBytes& bytes)
{
    AnsiString text;
    for (std::uint8_t byte : bytes)
        text += IntToHex(byte, 2);
    return text;
}

std::uint16_t UidCrc(const SixBytes& uid)
{
    return Crc16Cms(uid.data(), static_cast<std::int8_t>(uid.size()));
}

std::uint16_t UserCrc(const SixBytes& data)
{
    return Crc16Poly9025(data.data(), static_cast<int>(data.size()));
}

// The 12 digits of a UID followed by its UID CRC, high byte first.
AnsiString UidWithCrc(const AnsiString& uid)
{
    const SixBytes bytes = BytesOfText<6>(uid);
    const std::uint16_t crc = UidCrc(bytes);
    return TextOfBytes(bytes) + IntToHex(crc >> 8, 2) + IntToHex(crc & 0xFF, 2);
}

// The first 12 digits of block data followed by their user CRC, low byte first.
AnsiString DataWithUserCrc(const AnsiString& data)
{
    const SixBytes bytes = BytesOfText<6>(data);
    const std::uint16_t crc = UserCrc(bytes);
    return TextOfBytes(bytes) + IntToHex(crc & 0xFF, 2) + IntToHex(crc >> 8, 2);
}

// The UID of the grid's selected row (the top row of its selection).
AnsiString SelectedUid(const TMainForm& form)
{
    const TGridRect selection = form.ZRPGrid->Selection;
    return form.ZRPGrid->Cells[UidColumn][selection.Top];
}

struct Verdict {
    bool accepted = false;
    const char* label = "";
    AnsiString shown;
};

// Judges a read block by its number. The CRC's byte that the reader may have altered in its
// lowest bit is compared without that bit.
Verdict JudgeBlock(const TCmdParams& job)
{
    const EightBytes bytes = BytesOfText<8>(job.DataText);
    const SixBytes head{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]};
    const bool full = job.DataValid != 0 && job.DataLength == BlockBits;
    if (job.BlockNumber == UidBlock) {
        const std::uint16_t c = UidCrc(head);
        const bool ok = full && job.CRCStatus != 0 && bytes[7] == (c & 0xFF) &&
                        (bytes[6] >> 1) == (c >> 9);
        return {ok, "UID", job.DataText.substr(0, 12)};
    }
    if (job.BlockNumber >= FirstUserBlock && job.BlockNumber <= LastUserBlock) {
        const std::uint16_t d = UserCrc(head);
        const bool ok = full && job.CRCStatus == 0 && bytes[6] == (d & 0xFF) &&
                        (bytes[7] >> 1) == (d >> 9);
        return {ok, "user data", job.DataText.substr(0, 12)};
    }
    if (job.BlockNumber == LockBlock)
        return {full, "lock bits, no CRC", job.DataText.substr(0, 16)};
    return {};
}

// A block read that failed, in its section or in a reply that does not decode, ends here.
void EndReadAfterFailure(TMainForm& form, const TCmdParams& job)
{
    form.ShowProcessIdle();
    form.EnableBlockButtons();
    form.Log("Read failed.");
    form.Log(job.ErrorText);
}

}  // namespace

void TMainForm::ZRPReadButtonClick(TObject*)
{
    CmdParams.BlockNumber = StrToInt(ZRPBlockNumber->Text());
    CmdParams.UID = SelectedUid(*this);
    if (CmdParams.UID.size() != UidDigits) {
        MessageDlg(SelectUidText, mtError, TMsgDlgButtons() << mbOK);
        return;
    }
    CmdParams.UID = UidWithCrc(CmdParams.UID);
    BlockOk = 0;
    ShowProcessConfiguring();
    DisableBlockButtons();  // also grid mode none: the block jobs clear no grid
    PostSection("READBLOCK", coZRPReadBlockDone);
}

void TMainForm::OnZRPReadBlockDone(TCmdParams& job)
{
    if (job.Command == jrScriptOk) {
        ShowProcessReading();
        PostSection("READ", coZRPReadBlockPoll);
        return;
    }
    EndReadAfterFailure(*this, job);
}

void TMainForm::OnZRPReadBlockPoll(TCmdParams& job)
{
    if (job.Command == jrNoPendingData) {
        ShowProcessIdle();
        EnableBlockButtons();
        if (BlockOk == 1)
            ShowStatusOk();
        else
            ShowStatusError();
        return;
    }
    if (job.Command == jrScriptOk) {
        DecodeBufferReply(job, true);
        if (job.Command == jrScriptOk) {
            if ((job.Status & CommandTransmittedBit) == 0) {
                const Verdict verdict = JudgeBlock(job);
                if (verdict.accepted) {
                    Log("Correct data = " + verdict.shown);
                    DataLabel->Caption = verdict.shown;
                    CRCLabel->Caption = verdict.label;
                    ShowStatusOk();
                    BlockOk = 1;
                } else {
                    Log("Error: Incorrect data = " + job.DataText);
                    Log("The block might be uninitialised.");
                    DataLabel->Caption = job.DataText.substr(0, 16);
                    CRCLabel->Caption = "Wrong CRC";
                    ShowStatusError();
                }
            }
            PostSection("READ", coZRPReadBlockPoll);
            return;
        }
    }
    EndReadAfterFailure(*this, job);
}

void TMainForm::ZRPWriteButtonClick(TObject*)
{
    CmdParams.BlockNumber = StrToInt(ZRPBlockNumber->Text());
    if (CmdParams.BlockNumber < FirstUserBlock || CmdParams.BlockNumber > LastUserBlock) {
        MessageDlg("Block 0 and 15 cannot be written by this application.", mtError,
                   TMsgDlgButtons() << mbOK);
        return;
    }
    CmdParams.UID = SelectedUid(*this);
    if (CmdParams.UID.size() != UidDigits) {
        MessageDlg(SelectUidText, mtError, TMsgDlgButtons() << mbOK);
        return;
    }
    CmdParams.UID = UidWithCrc(CmdParams.UID);
    CmdParams.BlockData = DataWithUserCrc(CmdParams.BlockData);
    ShowProcessConfiguring();
    DisableBlockButtons();
    BlockOk = 0;
    PostSection("WRITEBLOCK", coZRPWritePoll);
}

void TMainForm::OnZRPWritePoll(TCmdParams& job)
{
    if (job.Command == jrNoPendingData) {
        ShowProcessIdle();
        if (BlockOk == 1)
            ShowStatusOk();
        else
            ShowStatusError();
        EnableBlockButtons();
        return;
    }
    if (job.Command == jrScriptOk) {
        // The write is taken as done once any reply shows that the command went out; the data
        // is not read back. A reply that does not decode does not end the write.
        DecodeBufferReply(job, true);
        if (job.Command == jrScriptOk && (job.Status & CommandTransmittedBit) != 0)
            BlockOk = 1;
        ShowProcessReading();
        PostSection("READ", coZRPWritePoll);
        return;
    }
    ShowProcessIdle();
    Log("Write failed.");
    Log(job.ErrorText);
    EnableBlockButtons();
}

void TMainForm::ZRPRWDataMaskEditChange(TObject*)
{
    const AnsiString text = ZRPRWDataMaskEdit->Text;
    for (char c : text) {
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!hexDigit) {
            // Putting the last all-hexadecimal text back runs this handler once more. After a
            // write that text has 16 digits (data and user CRC): the edit's 12-position mask
            // keeps the first 12, the data alone, which then become the block data again.
            ZRPRWDataMaskEdit->Text = CmdParams.BlockData;
            return;
        }
    }
    CmdParams.BlockData = text;
}
