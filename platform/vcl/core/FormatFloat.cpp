// Number formatting with a digit pattern such as "0.000 V".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "SysUtils.h"

namespace {

// The parts of a pattern: literal text, then the number field, then literal text.
// Only '0', '#' and one '.' make up the field; everything else is kept as written.
struct Pattern {
    std::string_view before, after;
    int minIntegerDigits = 0;   // '0's before the point
    int decimals = 0;           // '0's and '#'s after the point
    int minDecimals = 0;        // up to the last '0' after the point
};

Pattern ParsePattern(std::string_view text)
{
    Pattern pattern;
    const std::size_t start = std::min(text.find_first_of("0#."), text.size());
    std::size_t end = start;
    bool inFraction = false;
    while (end < text.size()) {
        const char c = text[end];
        if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == '0' || c == '#') {
            if (inFraction) {
                ++pattern.decimals;
                if (c == '0') pattern.minDecimals = pattern.decimals;
            } else if (c == '0') {
                ++pattern.minIntegerDigits;
            }
        } else {
            break;
        }
        ++end;
    }
    pattern.before = text.substr(0, start);
    pattern.after = text.substr(end);
    return pattern;
}

// |value| as decimal digits with the point after `pointAt` of them, taken from 15 significant
// digits and rounded half away from zero to `decimals` places, as the class library rounds.
struct Decimal {
    std::string digits;
    int pointAt = 0;
};

Decimal RoundedDecimal(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));  // d.dddddddddddddde±x
    Decimal number;
    number.digits = std::string(1, text[0]) + std::string(text + 2, 14);
    number.pointAt = std::atoi(std::strchr(text, 'e') + 1) + 1;

    const long long keep = static_cast<long long>(number.pointAt) + decimals;
    if (keep < 0) return {"", 0};
    if (keep >= static_cast<long long>(number.digits.size())) return number;
    const bool roundUp = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (roundUp) {
        std::size_t i = number.digits.size();
        while (i > 0 && number.digits[i - 1] == '9') number.digits[--i] = '0';
        if (i == 0) {
            number.digits.insert(0, 1, '1');
            ++number.pointAt;
        } else {
            ++number.digits[i - 1];
        }
    }
    return number;
}

}  // namespace

AnsiString FormatFloat(const AnsiString& patternText, double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    const Pattern pattern = ParsePattern(patternText);
    const Decimal number = RoundedDecimal(value, pattern.decimals);

    // Digit i of the number, counted from the first digit; zero outside the known digits.
    auto digitAt = [&](long long i) {
        return i >= 0 && i < static_cast<long long>(number.digits.size()) ? number.digits[i] : '0';
    };

    AnsiString integer;
    for (long long i = 0; i < number.pointAt; ++i) integer += digitAt(i);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (static_cast<int>(integer.size()) < pattern.minIntegerDigits)
        integer.insert(0, pattern.minIntegerDigits - integer.size(), '0');

    AnsiString fraction;
    for (int i = 0; i < pattern.decimals; ++i) fraction += digitAt(number.pointAt + i);
    while (static_cast<int>(fraction.size()) > pattern.minDecimals && fraction.back() == '0')
        fraction.pop_back();

    const bool shownNonZero = number.digits.find_first_not_of('0') != std::string::npos;
    AnsiString text(pattern.before);
    if (value < 0 && shownNonZero) text += '-';
    text += integer;
    if (!fraction.empty()) text += '.' + fraction;
    text += pattern.after;
    return text;
}
