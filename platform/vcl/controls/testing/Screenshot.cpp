/*
 * Turns what a control's widget draws now into TPicture bitmaps and colours for tests. grab
 * renders the widget, or a region of the grid's viewport, into a pixmap; ToPicture copies its
 * pixels into a TPicture through LoadBitmap. DarkestPixel and ColorsNear then compare the colours,
 * leaving room for blending.
 */
#include "Screenshot.h"

#include <QPixmap>
#include <QTableWidget>
#include <cstdlib>

#include "Colors.h"
#include "ControlImpl.h"
#include "Text.h"

namespace {

TPicture ToPicture(const QImage& image)
{
    std::vector<TColor> pixels;
    // Pixels are pushed row after row, the order TPicture::Pixel indexes them in.
    pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(FromQColor(image.pixelColor(x, y)));
    // A picture for tests needs no change callback.
    TPicture picture(nullptr);
    // A widget grabbed at zero size makes LoadBitmap throw EInvalidGraphic.
    picture.LoadBitmap(image.width(), image.height(), pixels);
    return picture;
}

}  // namespace

bool SaveScreenshot(TControl* control, const AnsiString& pngFileName)
{
    return control->Impl().widget->grab().save(ToQString(pngFileName), "PNG");
}

TPicture ScreenshotOf(TControl* control) { return ToPicture(control->Impl().widget->grab().toImage()); }

TPicture ScreenshotOfCell(TStringGrid* grid, int col, int row)
{
    auto* table = static_cast<QTableWidget*>(grid->Impl().widget.data());
    // Grid row to table row; the cell's rectangle is in viewport coordinates, which grab takes as
    // well.
    const QRect cell = table->visualRect(table->model()->index(row - grid->FixedRows, col));
    return ToPicture(table->viewport()->grab(cell).toImage());
}

TColor PixelOf(TControl* control, int x, int y) { return ScreenshotOf(control).Pixel(x, y); }

TColor DarkestPixel(const TPicture& picture, int margin)
{
    const auto lightness = [](TColor color) { return ColorRed(color) + ColorGreen(color) + ColorBlue(color); };
    // Starting from white, a picture with no darker pixel, or a margin that leaves no pixels,
    // returns clWhite; strict comparison keeps the first of equally dark pixels.
    TColor darkest = clWhite;
    for (int y = margin; y < picture.Height() - margin; ++y)
        for (int x = margin; x < picture.Width() - margin; ++x)
            if (lightness(picture.Pixel(x, y)) < lightness(darkest)) darkest = picture.Pixel(x, y);
    return darkest;
}

bool ColorsNear(TColor color, TColor expected, int tolerance)
{
    // Strictly less: with the tolerance of 40, a difference of 39 passes and 40 fails.
    return std::abs(ColorRed(color) - ColorRed(expected)) < tolerance &&
           std::abs(ColorGreen(color) - ColorGreen(expected)) < tolerance &&
           std::abs(ColorBlue(color) - ColorBlue(expected)) < tolerance;
}
