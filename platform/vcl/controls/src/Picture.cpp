// Pictures: JPEG files or data through libjpeg, bitmaps given pixel by pixel.
#include <fstream>
#include <iterator>

#include "Graphics.h"
#include "JpegDecoder.h"

// changed_ may be empty; each load and Clear checks it before calling it.
TPicture::TPicture(std::function<void()> changed) : changed_(std::move(changed)) {}

void TPicture::LoadFromFile(const AnsiString& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file \"" + fileName + "\".");
    // Reads the whole file into memory; the extra parentheses keep the declaration from being
    // parsed as a function.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets only eof and fail; bad() alone marks a read that failed.
    if (file.bad()) throw EFOpenError("Cannot read file \"" + fileName + "\".");
    LoadJpeg(data.data(), data.size());
}

void TPicture::LoadJpeg(const unsigned char* data, std::size_t size)
{
    std::string error;
    // On failure the decoder leaves its reason in error, and the exception carries it.
    const std::optional<TDecodedJpeg> image = DecodeJpeg(data, size, &error);
    if (!image) throw EInvalidGraphic("JPEG error: " + error);
    // rgb holds three bytes per pixel, row after row; widening to size_t before multiplying keeps
    // width times height from overflowing int.
    std::vector<TColor> pixels(static_cast<std::size_t>(image->width) * image->height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = RGBColor(image->rgb[3 * i], image->rgb[3 * i + 1], image->rgb[3 * i + 2]);
    // The members change only after decoding succeeded, so a failed load keeps the previous
    // picture.
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(pixels);
    isBitmap_ = false;
    if (changed_) changed_();
}

void TPicture::LoadBitmap(int width, int height, const std::vector<TColor>& pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
        throw EInvalidGraphic("Bitmap size does not match its pixels");
    width_ = width;
    height_ = height;
    pixels_ = pixels;
    isBitmap_ = true;
    if (changed_) changed_();
}

TColor TPicture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw EInvalidGraphic("Pixel " + IntToStr(x) + ", " + IntToStr(y) + " outside the picture");
    // Row-major index: in a picture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void TPicture::Clear()
{
    width_ = height_ = 0;
    pixels_.clear();
    isBitmap_ = false;
    if (changed_) changed_();
}
