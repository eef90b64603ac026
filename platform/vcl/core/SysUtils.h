// Text conversions, files and time with the class library's behaviour where callers rely on it.
#pragma once

#include <stdexcept>
#include <string>

using AnsiString = std::string;

// Base of the class library's exceptions; Message is what the application object shows.
// Message keeps the whole text, also bytes after a NUL that what() cannot show.
class Exception : public std::runtime_error {
public:
    explicit Exception(const AnsiString& message) : std::runtime_error(message), message_(message) {}
    AnsiString Message() const { return message_; }

private:
    AnsiString message_;
};

// Raised by the text-to-number conversions on bad text.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raised when a file cannot be opened or read.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// Leading blanks, then either an optional sign and decimal digits within the signed 32-bit
// range, or "$", "x", "X", "0x", "0X" and hexadecimal digits of at most 32 bits (so "$FFFFFFFF"
// is -1); nothing after the number. Anything else raises EConvertError with the message
// "'<text>' is not a valid integer value".
int StrToInt(const AnsiString& text);
AnsiString IntToStr(long long value);
// Upper-case hexadecimal, at least `digits` digits (more when the value needs them).
// A negative value within 32 bits is written as its 32-bit two's complement ("FFFFFFFF" for -1,
// as for the class library's 32-bit integers); a smaller one as its 64-bit two's complement.
AnsiString IntToHex(long long value, int digits);
// A pattern of literal text around one number field of '0' (digit always shown) and '#'
// (digit shown when significant) with an optional '.', as in "0.000 V". The value is rounded
// half away from zero at the last shown decimal, from its 15 significant digits, as the class
// library does; a result that rounds to zero carries no minus sign.
AnsiString FormatFloat(const AnsiString& pattern, double value);
// True when the name is an existing regular file (a link is followed).
bool FileExists(const AnsiString& fileName);
// The local time of day as "hh:mm:ss".
AnsiString TimeOfDayText();
