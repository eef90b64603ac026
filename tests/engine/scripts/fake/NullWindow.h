// A window stand-in that ignores every notification, for runs where only speed or robustness
// matters (fuzzers, benchmarks). While it lives it is the engine's window, and the thread that
// made it is the main thread.
#pragma once

#include "Classes.h"
#include "ComWindow.h"

class NullWindow : public TComWindow {
public:
    NullWindow()
    {
        SetMainThreadToCurrent();
        MainForm = this;
    }
    ~NullWindow() override
    {
        if (MainForm == this) MainForm = nullptr;
    }
    void Log(const AnsiString&) override {}
    void LogEmptyLine() override {}
    void OnComCallback(int, TCmdParams*) override {}
    void ClearZRPGrid() override {}
    void ClearZRPROGrid() override {}
    void ClearISOAGrid() override {}
};
