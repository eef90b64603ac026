// The one window that the window benchmarks share, made as the application makes it, with no
// ports to find (an empty link folder), and what the log-pane benchmarks use with it.
#pragma once

#include "main.h"

TMainForm& Window();

// A line as the engine logs it while an inventory runs.
extern const AnsiString EngineLine;

// Appends lines to the log pane in batches, each batch shown (put in the pane and painted)
// before the next, as the pane's batching shows a stream of lines.
void AppendToLog(TMainForm& form, long lines, int linesPerBatch);

// The process's resident set size, now and when the window had come up.
long ResidentKiB();
long StartupResidentKiB();
