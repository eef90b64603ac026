// The one window that the window benchmarks share, made as the application makes it, with no
// ports to find (an empty link folder).
#pragma once

#include "main.h"

TMainForm& Window();
