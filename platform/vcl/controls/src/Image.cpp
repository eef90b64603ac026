/*
 * Shows a TPicture in a Qt widget. Each change to the picture runs Render, which copies it pixel
 * by pixel into a QImage held by ImageWidget. ImageWidget paints that image according to its
 * stretch, proportional and center flags. The Stretch, Proportional and Center setters only change
 * a flag and ask for a repaint. Transparent instead renders the picture again, because it changes
 * the pixels themselves.
 */
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "Colors.h"
#include "ControlImpl.h"
#include "ExtCtrls.h"

namespace {

class ImageWidget : public QWidget {
public:
    QImage image;
    bool stretch = false;
    bool proportional = false;
    bool center = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An empty picture is held as a null QImage, so nothing is painted over the background.
        if (image.isNull()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QSize size = image.size();
        // With Stretch alone the image fills the widget. With Proportional as well it keeps its
        // aspect ratio: a 200x100 image in the default 105x105 widget is drawn at 105x52. Without
        // Stretch it keeps its own size and may be cut off at the edges.
        if (stretch) size = proportional ? image.size().scaled(this->size(), Qt::KeepAspectRatio) : this->size();
        QPoint origin(0, 0);
        // An image larger than the widget gets a negative origin, so its middle shows: 200 wide in
        // 105 gives x = (105 - 200) / 2 = -47.
        if (center) origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.drawImage(QRect(origin, size), image);
    }
};

struct ImageImpl : TControl::TImpl {
    ImageImpl() : TImpl(MakeWidget<ImageWidget>()) {}
    ImageWidget* View() const { return static_cast<ImageWidget*>(widget.data()); }

    // The picture as Qt paints it; a transparent bitmap leaves its transparent colour out.
    void Render(const TPicture& picture)
    {
        // ARGB32 keeps the zero alpha of cleared pixels.
        QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
        // Only bitmaps lose their transparent colour; other pictures are copied as they are.
        const bool clear = transparent && picture.IsBitmap();
        const TColor transparentColor = picture.TransparentColor();
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const TColor color = picture.Pixel(x, y);
                // rgb() yields full alpha, so every pixel that is not cleared is opaque.
                image.setPixel(x, y, clear && color == transparentColor ? qRgba(0, 0, 0, 0) : ToQColor(color).rgb());
            }
        View()->image = picture.Empty() ? QImage() : image;
        View()->update();
    }

    // Kept here rather than on the widget, because it affects rendering, not painting.
    bool transparent = false;
};

ImageImpl& ImplOf(const TControl* control) { return static_cast<ImageImpl&>(control->Impl()); }

}  // namespace

TImage::TImage(TComponent* owner)
    : TControl(owner, std::make_unique<ImageImpl>()),
      Picture(std::make_unique<TPicture>([this] { ImplOf(this).Render(*Picture); })),
      Stretch([this] { return ImplOf(this).View()->stretch; },
              [this](const bool& v) {
                  ImplOf(this).View()->stretch = v;
                  ImplOf(this).View()->update();
              }),
      Proportional([this] { return ImplOf(this).View()->proportional; },
                   [this](const bool& v) {
                       ImplOf(this).View()->proportional = v;
                       ImplOf(this).View()->update();
                   }),
      Center([this] { return ImplOf(this).View()->center; },
             [this](const bool& v) {
                 ImplOf(this).View()->center = v;
                 ImplOf(this).View()->update();
             }),
      Transparent([this] { return ImplOf(this).transparent; },
                  [this](const bool& v) {
                      ImplOf(this).transparent = v;
                      // Cleared pixels are built into the image, so a change of Transparent needs
                      // a new render.
                      ImplOf(this).Render(*Picture);
                  })
{
    ImplOf(this).View()->resize(105, 105);
    WatchMouse(ImplOf(this).View(), this);
}

TImage::~TImage() = default;
