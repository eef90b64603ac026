#include "Screenshot.h"

#include <QPixmap>

#include "Colors.h"
#include "ControlImpl.h"
#include "Text.h"

bool SaveScreenshot(TControl* control, const AnsiString& pngFileName)
{
    return control->Impl().widget->grab().save(ToQString(pngFileName), "PNG");
}

TColor PixelOf(TControl* control, int x, int y)
{
    return FromQColor(control->Impl().widget->grab().toImage().pixelColor(x, y));
}
