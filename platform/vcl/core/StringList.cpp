// The string list: lines of text loaded from a file, searched without regard to case.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "Classes.h"

namespace {

[[noreturn]] void RaiseOpenError(const AnsiString& fileName, int error)
{
    throw EFOpenError("Cannot open file \"" + fileName + "\". " +
                      std::generic_category().message(error));
}

AnsiString ReadWholeFile(const AnsiString& fileName)
{
    // Binary mode hands the bytes over unchanged, so SplitLines alone decides the line breaks; the
    // deleter closes the file on every path, the throws included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"),
                                                          &std::fclose);
    if (!file) RaiseOpenError(fileName, errno);
    AnsiString content;
    char chunk[65536];
    std::size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) content.append(chunk, count);
    if (std::ferror(file.get())) RaiseOpenError(fileName, errno);
    return content;
}

// Splits at CR, LF and CR LF; a break at the very end starts no further line.
std::vector<AnsiString> SplitLines(const AnsiString& text)
{
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Example: "a\r\nb\n" gives "a" (start 0, end 1, both break bytes skipped to 3), then "b"
        // (end 4, start 5 = size), so two lines.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.emplace_back(text, start, end - start);
        start = end;
        // CR is checked before LF, so CR LF is one break and LF CR two.
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

bool EqualIgnoringCase(const AnsiString& a, const AnsiString& b)
{
    // Only ASCII 'A'..'Z' is folded; other bytes must match exactly, and lines of different length
    // never match.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::ranges::equal(a, b, [&](unsigned char x, unsigned char y) {
        return lower(x) == lower(y);
    });
}

}  // namespace

void TStringList::LoadFromFile(const AnsiString& fileName)
{
    // Assigned only after reading and splitting succeed, so a failed read keeps the old lines.
    lines_ = SplitLines(ReadWholeFile(fileName));
}

int TStringList::Add(const AnsiString& line)
{
    lines_.push_back(line);
    return Count() - 1;
}

void TStringList::Clear()
{
    lines_.clear();
}

int TStringList::Count() const
{
    return static_cast<int>(lines_.size());
}

int TStringList::IndexOf(const AnsiString& text) const
{
    const auto found = std::ranges::find_if(
        lines_, [&](const AnsiString& line) { return EqualIgnoringCase(line, text); });
    return found == lines_.end() ? -1 : static_cast<int>(found - lines_.begin());
}

AnsiString& TStringList::operator[](int index)
{
    // The const overload does the bounds check; casting away const on its result is allowed
    // because this object is not const here.
    return const_cast<AnsiString&>(std::as_const(*this)[index]);
}

const AnsiString& TStringList::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
    return lines_[index];
}
