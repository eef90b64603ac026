// Conversions between hexadecimal text, numbers and bit strings, the command-line test of a
// script, blank removal, the CRC-16 variants and the frame's XOR checksum. Stateless; safe on
// any thread; none reads outside the text or bytes it is given.
#pragma once

#include <cstdint>

#include "SysUtils.h"

// Hexadecimal text ('0'-'9', 'A'-'F', 'a'-'f') to a number; -1 when a character is no digit.
// An empty text gives 0; digits beyond the sixteenth push the first ones out.
std::int64_t HexToInt64(const char* text);
// The same in 32 bits; also -1 when the text has more digits than allowed.
std::int32_t HexToInt(const char* text, std::int8_t allowed);

// Bit string ('0'/'1', most significant first) of the first count bits of hexadecimal text,
// four per digit; digits are not validated.
AnsiString HexToBits(const AnsiString& text, int count);
// Upper-case hexadecimal digits of the first count characters of a bit string, four bits
// per digit; each character gives the lowest bit of its code.
AnsiString BitsToHex(const AnsiString& bits, int count);
// The low width bits of the value as a bit string; positions 64 and above repeat the sign.
AnsiString IntToBits(std::int64_t value, int width);

// Upper-case hexadecimal digits and blanks only, never more than two digits together.
bool IsHexLine(const AnsiString& line);
// The text without its blanks (0x20); tabs stay.
AnsiString RemoveSpaces(const AnsiString& text);

// Bytes as hexadecimal byte text: two upper-case digits each, one blank between bytes.
AnsiString HexByteText(const std::uint8_t* data, int count);

// CRC-16/X-25. A count of 128 to 255 reads as negative and processes no byte.
std::uint16_t Crc16X25(const std::uint8_t* data, std::int8_t count);
// Crc16X25 with the low 8 bits of count.
std::uint16_t ReplyCrc(const std::uint8_t* data, int count);
// CRC-16/CMS: polynomial 0x8005, initial 0xFFFF, not reflected, no final XOR.
std::uint16_t Crc16Cms(const std::uint8_t* data, std::int8_t count);
// The same register with polynomial 0x9025.
std::uint16_t Crc16Poly9025(const std::uint8_t* data, int count);
// XOR of data[0] to data[n - 2]; 0 for n of 0 or 1.
std::uint8_t XorChecksum(const std::uint8_t* data, std::uint8_t n);
