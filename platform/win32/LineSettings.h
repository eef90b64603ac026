// A DCB's line (speed, parity, data and stop bits) as terminal settings, and back.
#pragma once

#include "Win32.h"

#include <termios.h>

namespace win32 {

// Makes `settings` raw bytes with the DCB's line, CLOCAL|CREAD and no flow control (the board's
// link has none, so the DCB's flow-control members are not looked at). False when the DCB
// asks for a speed the terminal has no code for, or a line Windows refuses.
bool ApplyLine(const DCB& dcb, termios& settings);

// The line and flow control that `settings` hold, written into `dcb`.
void ReadLine(const termios& settings, DCB& dcb);

} // namespace win32
