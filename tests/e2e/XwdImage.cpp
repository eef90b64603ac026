/*
 * Takes X screenshots as PNG files. SaveXScreenshot runs xwd to write a dump next to the PNG,
 * reads it back and deletes it. ReadXwd then converts the dump into a QImage, which is saved as
 * PNG. ReadXwd only accepts a 32-bit ZPixmap and reads every header value as a big-endian 32-bit
 * word at index times four.
 */
#include "XwdImage.h"

#include <QImage>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "ChildProcess.h"

namespace {

// The fields of xwd's file header that the image needs (all big-endian 32-bit words).
enum HeaderField {
    HeaderSize = 0,
    PixmapFormat = 2,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
    // The header must hold at least 25 words (100 bytes) before any field is read.
    HeaderWords = 25,
};
constexpr std::uint32_t ZPixmap = 2;
// Each colour-map entry after the header takes 12 bytes and is skipped.
constexpr std::size_t ColourEntrySize = 12;

std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

// Counts the mask's trailing zero bits, e.g. 0xFF00 gives 8; a zero mask gives 0.
int ShiftOf(std::uint32_t mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

QImage ReadXwd(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < HeaderWords * 4) return {};
    auto field = [&](int index) { return BigEndian(bytes, static_cast<std::size_t>(index) * 4); };
    const std::uint32_t width = field(Width), height = field(Height), stride = field(BytesPerLine);
    if (field(PixmapFormat) != ZPixmap || field(BitsPerPixel) != 32 || width == 0 || height == 0) return {};
    // Pixels start after HeaderSize bytes plus the colour map, e.g. 100 + 2 × 12 = 124.
    const std::size_t pixels = std::size_t(field(HeaderSize)) + field(ColourCount) * ColourEntrySize;
    // Each row must hold width × 4 bytes, and the file must hold every row in full.
    if (bytes.size() < pixels + std::size_t(stride) * height || stride < width * 4) return {};
    // A ByteOrder of 0 takes each pixel's first byte as its least significant one.
    const bool lsbFirst = field(ByteOrder) == 0;
    const std::uint32_t masks[] = {field(RedMask), field(GreenMask), field(BlueMask)};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[pixels + std::size_t(y) * stride + x * 4];
            const std::uint32_t value = lsbFirst ? std::uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24
                                                 : std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
            int rgb[3];
            // Each channel is masked, then shifted down; e.g. mask 0x00FF0000 on 0x00123456 gives
            // 0x12.
            for (int c = 0; c < 3; ++c) rgb[c] = static_cast<int>((value & masks[c]) >> ShiftOf(masks[c]));
            image.setPixel(static_cast<int>(x), static_cast<int>(y), qRgb(rgb[0], rgb[1], rgb[2]));
        }
    }
    return image;
}

}  // namespace

bool SaveXScreenshot(const std::string& display, const std::string& window, const std::string& pngFile)
{
    const std::string dump = pngFile + ".xwd";
    const std::string target = window == "root" ? "-root" : "-id " + window;
    if (!RunAndRead("xwd -silent -display " + display + " " + target + " -out '" + dump + "'")) return false;
    std::ifstream in(dump, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(dump.c_str());
    const QImage image = ReadXwd(bytes);
    // False when the dump did not decode to an image or the PNG could not be written.
    return !image.isNull() && image.save(QString::fromStdString(pngFile), "PNG");
}
