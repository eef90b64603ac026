// Screenshots of controls for tests and their artefacts.
#pragma once

#include "Controls.h"
#include "Grids.h"

// Draws the control (a form: its client area) as it looks now and writes it as a PNG file;
// false when the file cannot be written.
bool SaveScreenshot(TControl* control, const AnsiString& pngFileName);
// The control as drawn now, as a bitmap.
TPicture ScreenshotOf(TControl* control);
// A cell of the grid below its fixed row as drawn now, without the grid lines around it.
TPicture ScreenshotOfCell(TStringGrid* grid, int col, int row);
// The colour of one pixel of the control as drawn now (x, y inside the control).
TColor PixelOf(TControl* control, int x, int y);

// The darkest pixel of the picture, the outer `margin` pixels left out: the ink of a control's
// text, its frame left out.
TColor DarkestPixel(const TPicture& picture, int margin);
// True when each of red, green and blue differs by less than the tolerance (drawing and JPEG
// decoding blend colours a little).
bool ColorsNear(TColor color, TColor expected, int tolerance = 40);
