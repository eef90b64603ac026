// Screenshots of controls for tests and their artefacts.
#pragma once

#include "Controls.h"

// Draws the control (a form: its client area) as it looks now and writes it as a PNG file;
// false when the file cannot be written.
bool SaveScreenshot(TControl* control, const AnsiString& pngFileName);
// The colour of one pixel of the control as drawn now (x, y inside the control).
TColor PixelOf(TControl* control, int x, int y);
