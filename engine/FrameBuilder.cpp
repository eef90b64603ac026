// The command table and the frame builder.
#include <algorithm>
#include <iterator>
#include <optional>

#include "Commonroutines.h"
#include "TCom.h"

namespace {

enum class FrameForm {
    None,          // no frame: nothing is sent
    Fixed,         // STX, LEN, fixedType (and one payload byte 00 for Toggle Debug), CHK, ETX
    Text,          // parsed from the prefix alone
    TextAppended,  // parsed from the prefix and the command text
};

struct CommandEntry {
    std::uint8_t code;
    const char* name;
    FrameForm form;
    const char* prefix;      // text commands only
    std::uint8_t fixedType;  // fixed frames only
};

constexpr CommandEntry CommandTable[] = {
    {0, "", FrameForm::None, "", 0},
    {4, "Not specified", FrameForm::TextAppended, "00 ", 0},
    {9, "Write CONFIG", FrameForm::TextAppended, "70 00 ", 0},
    {10, "Write ACK CONFIG", FrameForm::TextAppended, "70 01 ", 0},
    {11, "Write NACK CONFIG", FrameForm::TextAppended, "70 02 ", 0},
    {12, "Write XACK CONFIG", FrameForm::TextAppended, "70 03 ", 0},
    {13, "Write XNACK CONFIG", FrameForm::TextAppended, "70 04 ", 0},
    {14, "Write INTMASK", FrameForm::TextAppended, "70 05 ", 0},
    {15, "Write CONTROL1", FrameForm::TextAppended, "70 06 ", 0},
    {16, "Write CONTROL2", FrameForm::TextAppended, "70 07 ", 0},
    {17, "Write CMD1", FrameForm::TextAppended, "70 08 ", 0},
    {18, "Write CMD2", FrameForm::TextAppended, "70 09 ", 0},
    {19, "Read STATUS", FrameForm::Text, "71 0A 01 ", 0},
    {20, "Read ERROR", FrameForm::Text, "71 0B 01 ", 0},
    {21, "Write SLOT", FrameForm::TextAppended, "70 0C ", 0},
    {22, "Read DATA", FrameForm::Text, "71 0E 48 ", 0},
    {23, "Read STATISTICS", FrameForm::Text, "71 0F 0A ", 0},
    {24, "Read buffer", FrameForm::Text, "72 ", 0},
    {25, "Force read buffer", FrameForm::Text, "73 ", 0},
    {26, "General command", FrameForm::TextAppended, "", 0},
    {27, "Flush buffers", FrameForm::Text, "74 ", 0},
    {28, "Reader Version", FrameForm::Fixed, "", 0xFD},
    {32, "Toggle Debug", FrameForm::Fixed, "", 0xF9},
    {34, "VQ2260 Write Configuration", FrameForm::None, "", 0},
    {35, "Reader Get Capture Data", FrameForm::Fixed, "", 0xF8},
    {37, "Read OSCCAL value", FrameForm::Fixed, "", 0xF7},
    {38, "Reader to bootloader mode", FrameForm::Fixed, "", 0xF3},
};

const CommandEntry* FindCommand(std::uint8_t code)
{
    for (const CommandEntry& entry : CommandTable) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

// Byte 24 of a CONFIG write carries the reader's clock period.
constexpr int ClockByte = 24;

struct ClockOverride {
    std::uint8_t bits;
    const char* warning;
};

std::optional<ClockOverride> ClockOverrideFor(std::int32_t clockSelect)
{
    switch (clockSelect) {
    case cs24MHz: return ClockOverride{6, "WARNING: overriding the VQ6170 CLKper025us to 24MHz"};
    case cs20MHz: return ClockOverride{5, "WARNING: overriding the VQ6170 CLKper025us to 20MHz"};
    case cs16MHz: return ClockOverride{4, "WARNING: overriding the VQ6170 CLKper025us to 16MHz"};
    default: return std::nullopt;
    }
}

enum class ParseOutcome { Complete, BadDigit, TooLong };

// Cuts the text into bytes of one or two digits (a digit followed by a blank, or standing
// last, makes a byte by itself) and stores them from the frame's start. Never stores more
// than FrameSize bytes: a text that would give more is reported as TooLong.
ParseOutcome ParseFrameText(const AnsiString& text, std::uint8_t* frame, int& count)
{
    count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        char digits[3] = {text[i++], '\0', '\0'};
        if (i < text.size() && text[i] != ' ') digits[1] = text[i++];
        // A NUL is neither a blank nor a digit, though the conversion would stop at it unseen.
        const bool holdsNul = digits[0] == '\0' || text[i - 1] == '\0';
        const std::int32_t value = holdsNul ? -1 : HexToInt(digits, 2);
        if (value < 0) return ParseOutcome::BadDigit;
        if (count == FrameSize) return ParseOutcome::TooLong;
        frame[count++] = static_cast<std::uint8_t>(value);
    }
    return ParseOutcome::Complete;
}

}  // namespace

AnsiString CommandName(std::uint8_t code)
{
    const CommandEntry* entry = FindCommand(code);
    return entry ? entry->name : "Not specified";
}

int TCom::BuildFrame(TCmdParams* job)
{
    std::fill(std::begin(job->Frame), std::end(job->Frame), 0);
    const auto code = static_cast<std::uint8_t>(job->Command);
    const CommandEntry* entry = FindCommand(code);
    const FrameForm form = entry ? entry->form : FrameForm::None;

    if (code == ccNone) {
        job->CommandText = "";
        return 1;
    }
    if (form == FrameForm::Fixed) {
        // Reader Version and its kin: TYPE alone, except Toggle Debug's one payload byte 00.
        const int length = code == ccToggleDebug ? 6 : 5;
        job->Frame[0] = 0x02;
        job->Frame[1] = static_cast<std::uint8_t>(length - 2);
        job->Frame[2] = entry->fixedType;
        job->Frame[length - 2] = XorChecksum(job->Frame + 1, static_cast<std::uint8_t>(length - 2));
        job->Frame[length - 1] = 0x03;
        job->FrameLength = length;
        job->ReplyType = entry->fixedType;
        return 1;
    }
    if (form == FrameForm::None) {
        job->FrameLength = 0;
        return 0;
    }

    AnsiString text = AnsiString("02 00 ") + entry->prefix;
    if (form == FrameForm::TextAppended) text += job->CommandText;
    text += " 00 03";

    int count = 0;
    switch (ParseFrameText(text, job->Frame, count)) {
    case ParseOutcome::Complete:
        break;
    case ParseOutcome::BadDigit:
        // The frame stays incomplete (no LEN, no CHK) and nothing of it is sent.
        Log("Command: " + job->CommandText + " must contain hex numbers only.");
        job->ReplyType = job->Frame[2];
        job->FrameLength = 0;
        return 0;
    case ParseOutcome::TooLong:
        // Refused whole: no byte was stored past the frame, and nothing is sent.
        Log("Command: " + job->CommandText + " does not fit in a frame of 128 bytes.");
        std::fill(std::begin(job->Frame), std::end(job->Frame), 0);
        job->FrameLength = 0;
        return 0;
    }

    if (count < 5) {
        // Only a general command without a byte of its own gets here (STX, LEN, CHK and ETX
        // with no TYPE byte): there is no command to send.
        job->ReplyType = job->Frame[2];
        job->FrameLength = 0;
        return 0;
    }
    const int len = count - 2;
    job->Frame[1] = static_cast<std::uint8_t>(len);
    if (len > ClockByte && (job->Frame[2] == 0x70 || job->Frame[2] == 0x75) && job->Frame[3] == 0) {
        if (const auto clock = ClockOverrideFor(job->ClockSelect)) {
            job->Frame[ClockByte] = static_cast<std::uint8_t>((job->Frame[ClockByte] & 0xF8) | clock->bits);
            Log(clock->warning);
        }
    }
    job->Frame[len] = XorChecksum(job->Frame + 1, static_cast<std::uint8_t>(len));
    job->ReplyType = job->Frame[2];
    job->FrameLength = count;
    if (code == ccType00) job->CommandText = HexByteText(job->Frame, job->FrameLength);
    return 0;
}
