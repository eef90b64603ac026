// Text conversions, files and time with the class library's behaviour where callers rely on it.
#pragma once

#include <stdexcept>
#include <string>

using AnsiString = std::string;

// Base of the class library's exceptions; Message is what the application object shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const AnsiString& message) : std::runtime_error(message) {}
    AnsiString Message() const { return what(); }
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

// Decimal or hexadecimal ("$", "x", "X", "0x", "0X") text, leading blanks and a sign allowed,
// nothing after the number, 32-bit range; anything else raises EConvertError.
int StrToInt(const AnsiString& text);
AnsiString IntToStr(long long value);
// Upper-case hexadecimal, at least `digits` digits (more when the value needs them).
AnsiString IntToHex(long long value, int digits);
// The patterns this program uses: "0.000 V" style (digits after the point, literal text kept).
AnsiString FormatFloat(const AnsiString& pattern, double value);
bool FileExists(const AnsiString& fileName);
// The local time of day as "hh:mm:ss".
AnsiString TimeOfDayText();
