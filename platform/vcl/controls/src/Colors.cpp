#include "Colors.h"

#include <QApplication>
#include <QPalette>

namespace {

bool IsSystemColor(TColor color) { return (static_cast<unsigned>(color) & 0xFF000000u) == 0xFF000000u; }

QPalette::ColorRole RoleOf(TColor systemColor)
{
    switch (static_cast<unsigned>(systemColor) & 0xFFu) {
    case 5: return QPalette::Base;
    case 8: return QPalette::WindowText;
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 17: return QPalette::PlaceholderText;
    case 18: return QPalette::ButtonText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Button;  // clBtnFace and the faces of other system parts
    }
}

}  // namespace

QColor ToQColor(TColor color)
{
    if (IsSystemColor(color)) return QApplication::palette().color(RoleOf(color));
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

TColor FromQColor(const QColor& color) { return RGBColor(color.red(), color.green(), color.blue()); }

TColor ColorToRGB(TColor color) { return FromQColor(ToQColor(color)); }
