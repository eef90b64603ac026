// What the engine needs of the window. The main form implements it; engine tests put a
// recording stand-in in its place. Every call runs on the GUI thread.
#pragma once

#include "CmdParams.h"

class TComWindow {
public:
    virtual ~TComWindow() = default;

    // A log line with the time of day.
    virtual void Log(const AnsiString& text) = 0;
    // An empty log line without a time.
    virtual void LogEmptyLine() = 0;
    // A status (coProcessing, coOk, coError; job null) or the completion of a job with its
    // callback option. The window may read and write the job and post further jobs here.
    virtual void OnComCallback(int option, TCmdParams* job) = 0;
    // Empty the rows of one page's grid.
    virtual void ClearZRPGrid() = 0;
    virtual void ClearZRPROGrid() = 0;
    virtual void ClearISOAGrid() = 0;
};

// The window the engine reports to; set by the window (or a test) before the engine runs.
extern TComWindow* MainForm;
