// Font, brush and pen: values kept here, applied by their control when they change.
#include <cmath>

#include "Graphics.h"

namespace {

// 96 pixels per inch over 72 points per inch.
constexpr double PixelsPerPoint = 96.0 / 72.0;

}  // namespace

TFont::TFont(std::function<void()> changed)
    : Name([this] { return name_; }, [this](const AnsiString& v) { Set([&] { name_ = v; }); }),
      Size([this] { return static_cast<int>(std::lround(PixelHeight() / PixelsPerPoint)); },
           [this](const int& v) { Set([&] { pixelHeight_ = -static_cast<int>(std::lround(v * PixelsPerPoint)); }); }),
      Height([this] { return pixelHeight_; }, [this](const int& v) { Set([&] { pixelHeight_ = v; }); }),
      Color([this] { return color_; }, [this](const TColor& v) { Set([&] { color_ = v; }); }),
      Style([this] { return style_; }, [this](const TFontStyles& v) { Set([&] { style_ = v; }); }),
      notify_(std::move(changed))
{
}

void TFont::Set(const std::function<void()>& assign)
{
    assign();
    // Any assignment marks the font changed, even to the value it already had, and the callback
    // then runs with the new value in place.
    changed_ = true;
    if (notify_) notify_();
}

// Brush and pen run their callback after every assignment and keep no changed flag.
TBrush::TBrush(std::function<void()> changed)
    : Color([this] { return color_; },
            [this, changed](const TColor& v) {
                color_ = v;
                changed();
            })
{
}

TPen::TPen(std::function<void()> changed)
    : Color([this] { return color_; },
            [this, changed](const TColor& v) {
                color_ = v;
                changed();
            }),
      Width([this] { return width_; },
            [this, changed](const int& v) {
                width_ = v;
                changed();
            })
{
}
