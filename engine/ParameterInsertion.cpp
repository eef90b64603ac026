// Parameter insertion: an insertion line of a SUB block overwrites a field of bits of the
// block's command with one of the job's values.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <optional>
#include <vector>

#include "Commonroutines.h"
#include "TCom.h"

namespace {

enum class Source { Uid, BlockData, Number, Clock };

struct Parameter {
    const char* name;
    Source source;
    std::int32_t TCmdParams::*number;  // the job's field of a number-valued parameter
    const char* logPrefix;             // its log line, before the value in decimal
};

constexpr Parameter Parameters[] = {
    {"UID", Source::Uid, nullptr, nullptr},
    {"BLOCK_NUMBER", Source::Number, &TCmdParams::BlockNumber, "Using BLOCK_NUMBER = "},
    {"BLOCK_DATA", Source::BlockData, nullptr, nullptr},
    {"NUMBER_OF_SLOTS", Source::Number, &TCmdParams::NumberOfSlots, "Using NUMBER_SLOTS = "},
    {"ISOA_SLOTS", Source::Number, &TCmdParams::ISOASlots, "Using ISOA_SLOTS = "},
    {"CLK_TXWAIT", Source::Clock, nullptr, nullptr},
    {"CLK_EPER", Source::Clock, nullptr, nullptr},
    {"CLK_DEFLIMIT", Source::Clock, nullptr, nullptr},
};

const Parameter* FindParameter(const AnsiString& name)
{
    const auto found = std::find_if(std::begin(Parameters), std::end(Parameters),
                                    [&](const Parameter& p) { return name == p.name; });
    return found == std::end(Parameters) ? nullptr : found;
}

bool IsWhiteSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c));
}

// The numbers of the line, read as the formatted scan "%s %d %d ..." reads them: a word, then
// each number after optional white space, an optional sign and decimal digits; text after the
// last one is ignored. A number outside the 32-bit range is not accepted.
std::optional<std::vector<long long>> ScanNumbers(const AnsiString& line, int count)
{
    const char* pos = line.data();
    const char* const end = line.data() + line.size();
    pos = std::find_if_not(pos, end, IsWhiteSpace);
    pos = std::find_if(pos, end, IsWhiteSpace);

    std::vector<long long> numbers;
    while (static_cast<int>(numbers.size()) < count) {
        pos = std::find_if_not(pos, end, IsWhiteSpace);
        const bool negative = pos < end && *pos == '-';
        if (pos < end && (*pos == '-' || *pos == '+'))
            ++pos;
        unsigned long long magnitude = 0;
        const auto [last, error] = std::from_chars(pos, end, magnitude);
        if (last == pos || error != std::errc())
            return std::nullopt;
        const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
        if (magnitude > static_cast<unsigned long long>(limit))
            return std::nullopt;
        const auto value = static_cast<long long>(magnitude);
        numbers.push_back(negative ? -value : value);
        pos = last;
    }
    return numbers;
}

// The bits of a hexadecimal value text, four per character.
AnsiString TextBits(const AnsiString& text)
{
    return HexToBits(text, static_cast<int>(4 * text.size()));
}

// A number-valued field is written out bit by bit. One wider than both the command and this
// limit cannot fit: the size test judges it by its width alone, without building it, so an
// absurd width in a script costs no memory.
constexpr long long MaxBuiltWidth = 1 << 16;

} // namespace

bool TCom::InsertParameter(TCmdParams* job, const AnsiString& line, const AnsiString& name)
{
    const AnsiString bits = TextBits(RemoveSpaces(job->CommandText));
    const long long length = static_cast<long long>(bits.size());

    const Parameter* parameter = FindParameter(name);
    if (!parameter) {
        Log("Unknown insertion parameter " + name);
        return false;
    }
    // Position and width; a clock line adds its values for 24, 20 and 16 MHz. Only the UID
    // may have a negative width, which takes its bits from the end.
    const int count = parameter->source == Source::Clock ? 5 : 2;
    const auto numbers = ScanNumbers(line, count);
    const bool accepted =
        numbers && (*numbers)[0] >= 0 &&
        ((*numbers)[1] >= 0 || parameter->source == Source::Uid) &&
        std::all_of(numbers->begin() + 2, numbers->end(), [](long long v) { return v >= 0; });
    if (!accepted) {
        Log("Unexpected parameter: " + line);
        return false;
    }
    const long long position = (*numbers)[0];
    long long width = (*numbers)[1];

    // The value's bits; a number field too wide to build keeps only its length.
    AnsiString value;
    long long valueLength = 0;
    bool inserts = true;
    const bool buildable = width <= std::max(length, MaxBuiltWidth);
    switch (parameter->source) {
    case Source::Uid: {
        const AnsiString uid = TextBits(job->UID);
        const long long size = static_cast<long long>(uid.size());
        if (width >= 0) {
            value = uid.substr(0, static_cast<std::size_t>(std::min(width, size)));
        } else {
            width = -width;
            value = uid.substr(static_cast<std::size_t>(size - std::min(width, size)));
        }
        valueLength = static_cast<long long>(value.size());
        break;
    }
    case Source::BlockData:
        value = TextBits(job->BlockData).substr(0, static_cast<std::size_t>(width));
        valueLength = static_cast<long long>(value.size());
        break;
    case Source::Number: {
        const std::int32_t number = job->*parameter->number;
        Log(parameter->logPrefix + IntToStr(number));
        if (buildable)
            value = IntToBits(number, static_cast<int>(width));
        valueLength = width;
        break;
    }
    case Source::Clock:
        // The three clock values stand for cs24MHz, cs20MHz and cs16MHz; csDefault, like any
        // other selection, inserts nothing (the frame builder's clock override agrees).
        inserts = job->ClockSelect >= cs24MHz && job->ClockSelect <= cs16MHz;
        if (inserts && buildable) {
            value = IntToBits((*numbers)[1 + job->ClockSelect], static_cast<int>(width));
            Log("Value used = " + value);
        }
        valueLength = width;
        break;
    }

    AnsiString spliced = bits;
    if (inserts) {
        const long long kept = std::min(position, length);
        const long long tail = position + width < length ? length - (position + width) : 0;
        if (kept + valueLength + tail != length) {
            Log("Resulting size of insertion stream changed at parameter " + name);
            return false;
        }
        spliced = bits.substr(0, static_cast<std::size_t>(kept)) + value +
                  bits.substr(static_cast<std::size_t>(length - tail));
    }
    job->CommandText = BitsToHex(spliced, static_cast<int>(length));
    return true;
}
