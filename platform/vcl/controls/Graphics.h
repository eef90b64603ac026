// Colours, fonts, brushes, pens and pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Property.h"
#include "SysUtils.h"

// A colour as the class library stores it: 0x00BBGGRR, or a system colour (0xFF0000nn) that
// follows the desktop's palette.
using TColor = int;

constexpr TColor RGBColor(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr int ColorRed(TColor color) { return color & 0xFF; }
constexpr int ColorGreen(TColor color) { return (color >> 8) & 0xFF; }
constexpr int ColorBlue(TColor color) { return (color >> 16) & 0xFF; }

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clOlive = RGBColor(128, 128, 0);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clPurple = RGBColor(128, 0, 128);
constexpr TColor clTeal = RGBColor(0, 128, 128);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clFuchsia = RGBColor(255, 0, 255);
constexpr TColor clAqua = RGBColor(0, 255, 255);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clMoneyGreen = RGBColor(192, 220, 192);
constexpr TColor clSkyBlue = RGBColor(166, 202, 240);
constexpr TColor clCream = RGBColor(255, 251, 240);
constexpr TColor clMedGray = RGBColor(160, 160, 164);
constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(index)); }
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInfoBk = SystemColor(24);

// The RGB value of a colour, system colours resolved through the desktop's palette.
TColor ColorToRGB(TColor color);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// A control's font. Untouched, a control shows its parent's font; once any field is set the
// control uses this font as a whole.
class TFont {
public:
    explicit TFont(std::function<void()> changed);
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    TProperty<AnsiString> Name;
    TProperty<int> Size;    // points at 96 pixels per inch (8 points = 11 pixels)
    TProperty<int> Height;  // negative: character height in pixels, as the class library keeps it
    TProperty<TColor> Color;
    TProperty<TFontStyles> Style;

    bool Changed() const { return changed_; }
    int PixelHeight() const { return pixelHeight_ < 0 ? -pixelHeight_ : pixelHeight_; }

private:
    void Set(const std::function<void()>& assign);

    std::function<void()> notify_;
    bool changed_ = false;
    AnsiString name_ = "MS Sans Serif";
    int pixelHeight_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_;
};

class TBrush {
public:
    explicit TBrush(std::function<void()> changed);
    TProperty<TColor> Color;

private:
    TColor color_ = clWhite;
};

class TPen {
public:
    explicit TPen(std::function<void()> changed);
    TProperty<TColor> Color;
    TProperty<int> Width;

private:
    TColor color_ = clBlack;
    int width_ = 1;
};

// Raised when picture data cannot be decoded.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A picture: a decoded JPEG, or a bitmap given pixel by pixel. A bitmap can be drawn
// transparent: its transparent colour is that of its bottom-left pixel, as the class library
// takes it.
class TPicture {
public:
    explicit TPicture(std::function<void()> changed);

    // A baseline or progressive JPEG file; EFOpenError when it cannot be read,
    // EInvalidGraphic when it is not a JPEG that decodes.
    void LoadFromFile(const AnsiString& fileName);
    // JPEG data held in memory; EInvalidGraphic when it does not decode.
    void LoadJpeg(const unsigned char* data, std::size_t size);
    // A bitmap of width x height colours, row by row from the top; EInvalidGraphic when the
    // count does not match.
    void LoadBitmap(int width, int height, const std::vector<TColor>& pixels);
    void Clear();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0; }
    bool IsBitmap() const { return isBitmap_; }
    // The colour at x, y; EInvalidGraphic outside the picture.
    TColor Pixel(int x, int y) const;
    TColor TransparentColor() const { return Empty() ? clNone : Pixel(0, height_ - 1); }

private:
    std::function<void()> changed_;
    int width_ = 0;
    int height_ = 0;
    bool isBitmap_ = false;
    std::vector<TColor> pixels_;
};
