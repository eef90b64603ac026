// Conversions between the class library's colours and Qt's. Private to this library.
#pragma once

#include <QColor>

#include "Graphics.h"

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
