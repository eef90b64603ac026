/*
 * Converts between hexadecimal text, numbers and bit strings, checks and builds hex byte text, and
 * computes checksums: the reflected CRC-16/X-25, two MSB-first CRC-16s that share one register
 * routine, and a byte XOR. The digit helpers in the anonymous namespace serve the converters, and
 * nothing keeps state between calls.
 */
#include "Commonroutines.h"

namespace {

// Value of a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

char HexDigit(unsigned value)
{
    // Only the low four bits index the digit table, so HexByteText can pass a whole byte for its
    // low digit.
    return "0123456789ABCDEF"[value & 15u];
}

// The big-endian CRC register shared by Crc16Cms and Crc16Poly9025.
std::uint16_t Crc16Msb(const std::uint8_t* data, int count, std::uint16_t polynomial)
{
    std::uint16_t crc = 0xFFFF;
    for (int i = 0; i < count; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            // Feedback is the register's top bit XOR the current data bit, taken most significant
            // first. For example, crc 0xFFFF with data bit 0 gives feedback 1.
            const bool feedback = ((crc >> 15) ^ (data[i] >> bit)) & 1u;
            crc = static_cast<std::uint16_t>(crc << 1);
            if (feedback) crc ^= polynomial;
        }
    }
    return crc;
}

}  // namespace

std::int64_t HexToInt64(const char* text)
{
    std::uint64_t value = 0;  // unsigned, so that digits beyond the sixteenth wrap
    for (; *text != '\0'; ++text) {
        const int digit = HexDigitValue(*text);
        // Any non-digit fails the whole text, even after valid digits: "1G" gives -1.
        if (digit < 0) return -1;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return static_cast<std::int64_t>(value);
}

std::int32_t HexToInt(const char* text, std::int8_t allowed)
{
    std::uint32_t value = 0;
    int allowance = allowed;  // counted in int: a long text never wraps back into the allowance
    for (; *text != '\0'; ++text) {
        const int digit = HexDigitValue(*text);
        if (digit < 0) return -1;
        value = value * 16 + static_cast<std::uint32_t>(digit);
        --allowance;
    }
    // With allowed 2, "1FF" ends at allowance -1 and gives -1, while "FF" gives 255.
    return allowance < 0 ? -1 : static_cast<std::int32_t>(value);
}

AnsiString HexToBits(const AnsiString& text, int count)
{
    AnsiString bits;
    if (count <= 0) return bits;
    bits.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::size_t index = static_cast<std::size_t>(i / 4);
        // A count beyond four bits per character gives '0' for the missing characters.
        if (index >= text.size()) {
            bits += '0';
            continue;
        }
        const int code = static_cast<unsigned char>(text[index]);
        // Digits are not checked: '0'-'9' subtract 48 and anything above '9' subtracts 55, so 'A'
        // gives 10 but 'a' gives 42.
        const int value = code <= '9' ? code - 48 : code - 55;
        // The shift 3 - i % 4 takes each digit's bits most significant first. For example, 'A'
        // (1010) at i 0 to 3 yields 1, 0, 1, 0.
        bits += ((value >> (3 - i % 4)) & 1) ? '1' : '0';
    }
    return bits;
}

AnsiString BitsToHex(const AnsiString& bits, int count)
{
    // A trailing group of fewer than four bits gives no digit; characters past the end of
    // the text count as '0'.
    AnsiString hex;
    for (int group = 0; group < count / 4; ++group) {
        unsigned value = 0;
        for (int i = group * 4; i < group * 4 + 4; ++i) {
            const std::size_t index = static_cast<std::size_t>(i);
            // Only the lowest bit of each character's code counts, so '1' and '0' map as expected.
            const unsigned bit = index < bits.size() ? static_cast<unsigned char>(bits[index]) & 1u : 0u;
            value = value << 1 | bit;
        }
        hex += HexDigit(value);
    }
    return hex;
}

AnsiString IntToBits(std::int64_t value, int width)
{
    AnsiString bits;
    if (width <= 0) return bits;
    bits.reserve(static_cast<std::size_t>(width));
    const auto pattern = static_cast<std::uint64_t>(value);
    for (int p = width - 1; p >= 0; --p) {
        // Every position from 64 up repeats the sign bit.
        const unsigned bit = static_cast<unsigned>(pattern >> (p < 64 ? p : 63)) & 1u;
        bits += bit ? '1' : '0';
    }
    return bits;
}

bool IsHexLine(const AnsiString& line)
{
    int run = 0;
    for (const char c : line) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
            // A third digit in a row rejects the line: "AB C" passes and "ABC" fails. Lower-case
            // digits and tabs fail too.
            if (run == 2) return false;
            ++run;
        } else if (c == ' ') {
            run = 0;
        } else {
            return false;
        }
    }
    return true;
}

AnsiString RemoveSpaces(const AnsiString& text)
{
    AnsiString result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c != ' ') result += c;
    }
    return result;
}

AnsiString HexByteText(const std::uint8_t* data, int count)
{
    AnsiString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += HexDigit(data[i] >> 4);
        text += HexDigit(data[i]);
    }
    return text;
}

std::uint16_t Crc16X25(const std::uint8_t* data, std::int8_t count)
{
    std::uint16_t crc = 0xFFFF;
    for (int i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // This is the reflected form: each byte enters at the low end and shifts right through
            // polynomial 0x8408, and the final XOR inverts all bits.
            crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408) : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}

std::uint16_t ReplyCrc(const std::uint8_t* data, int count)
{
    // Counts above 255 wrap, so 300 processes 44 bytes, and 128 to 255 process none.
    return Crc16X25(data, static_cast<std::int8_t>(count & 0xFF));
}

std::uint16_t Crc16Cms(const std::uint8_t* data, std::int8_t count)
{
    return Crc16Msb(data, count, 0x8005);
}

std::uint16_t Crc16Poly9025(const std::uint8_t* data, int count)
{
    return Crc16Msb(data, count, 0x9025);
}

std::uint8_t XorChecksum(const std::uint8_t* data, std::uint8_t n)
{
    std::uint8_t result = 0;
    // Stops before the last byte: BuildFrame passes Frame + 1 with len, so the XOR covers Frame[1]
    // up to Frame[len - 1], and Frame[len] receives the result.
    for (int i = 0; i + 1 < n; ++i) result ^= data[i];
    return result;
}
