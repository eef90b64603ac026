// Screenshots of an X display: xwd's dump read into a PNG file.
#pragma once

#include <string>

// Writes the window (an X window id; "root" for the whole screen) of the display as a PNG
// file; false when xwd fails or its dump is not a 24/32-bit true-colour image.
bool SaveXScreenshot(const std::string& display, const std::string& window, const std::string& pngFile);
