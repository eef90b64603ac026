/*
 * Converts the class library's colours to Qt colours and back. System colours, marked by an
 * all-ones top byte, are looked up in the application palette at each call, so they follow the
 * desktop theme. Any other colour passes its red, green and blue channels straight through.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>

namespace {

bool IsSystemColor(TColor color) { return (static_cast<unsigned>(color) & 0xFF000000u) == 0xFF000000u; }

QColor DesktopColor(TColor systemColor)
{
    const QPalette palette = QApplication::palette();
    // The low byte picks the palette role; a value not listed falls to the button face.
    switch (static_cast<unsigned>(systemColor) & 0xFFu) {
    case 5: return palette.color(QPalette::Base);
    case 8: return palette.color(QPalette::WindowText);
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text: that of disabled things
    case 18: return palette.color(QPalette::ButtonText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Button);  // clBtnFace and the faces of other system parts
    }
}

}  // namespace

QColor ToQColor(TColor color)
{
    if (IsSystemColor(color)) return DesktopColor(color);
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

TColor FromQColor(const QColor& color) { return RGBColor(color.red(), color.green(), color.blue()); }

TColor ColorToRGB(TColor color) { return FromQColor(ToQColor(color)); }
