/*
 * Draws a TShape's figure through a private QWidget subclass. TShape owns the widget through its
 * TImpl, and paintEvent reads the shape's Pen, Brush and Shape again on every paint. Each change
 * to the brush, the pen or the Shape property calls update() to schedule a repaint, so the widget
 * never caches any of them. The widget's shape pointer must be set before the first paint, and the
 * constructor sets it.
 */
#include <QPainter>
#include <QWidget>

#include "Colors.h"
#include "ControlImpl.h"
#include "ExtCtrls.h"

namespace {

// Paints the shape's figure inside its rectangle, the pen's line kept within the control.
class ShapeWidget : public QWidget {
public:
    TShape* shape = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Antialiasing only for figures with curves, so the straight edges of rectangles and
        // squares stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, shape->Shape != stRectangle && shape->Shape != stSquare);
        const int penWidth = shape->Pen->Width;
        // A pen width of 0 draws no outline at all.
        painter.setPen(penWidth > 0 ? QPen(ToQColor(shape->Pen->Color), penWidth, Qt::SolidLine, Qt::SquareCap,
                                           Qt::MiterJoin)
                                    : QPen(Qt::NoPen));
        painter.setBrush(ToQColor(shape->Brush->Color));
        // Qt centres the stroke on the outline, so insetting by half the pen keeps it inside: a
        // pen of 3 on a 65 by 65 widget gives an area from 1.5 to 63.5, with the line reaching 0
        // and 65.
        const double inset = penWidth / 2.0;
        QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        const TShapeType type = shape->Shape;
        if (type == stSquare || type == stRoundSquare || type == stCircle) {
            // Square kinds use the shorter side, centred: a 100 by 60 area becomes 60 by 60 from x
            // 20 to 80.
            const double side = std::min(area.width(), area.height());
            area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        }
        switch (type) {
        case stRectangle:
        case stSquare: painter.drawRect(area); break;
        case stRoundRect:
        case stRoundSquare: {
            // The corner radius is a quarter of the shorter side, for example 16 for a 64 by 64
            // area.
            const double radius = std::min(area.width(), area.height()) / 4;
            painter.drawRoundedRect(area, radius, radius);
            break;
        }
        case stEllipse:
        case stCircle: painter.drawEllipse(area); break;
        }
    }
};

// The cast holds because a TShape always builds its TImpl around a ShapeWidget.
ShapeWidget* ShapeOf(const TControl* control) { return static_cast<ShapeWidget*>(control->Impl().widget.data()); }

}  // namespace

TShape::TShape(TComponent* owner)
    : TControl(owner, std::make_unique<TImpl>(MakeWidget<ShapeWidget>())),
      Brush(std::make_unique<TBrush>([this] { ShapeOf(this)->update(); })),
      Pen(std::make_unique<TPen>([this] { ShapeOf(this)->update(); })),
      Shape([this] { return shape_; },
            [this](const TShapeType& v) {
                shape_ = v;
                ShapeOf(this)->update();
            })
{
    // paintEvent dereferences this pointer, so it is set before the widget can be painted; 65 by
    // 65 is the new shape's size.
    ShapeOf(this)->shape = this;
    ShapeOf(this)->resize(65, 65);
    WatchMouse(ShapeOf(this), this);
}

TShape::~TShape() = default;
