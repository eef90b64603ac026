// A window that drops everything the engine reports: the fuzzers look only at the record.
#pragma once

#include "Classes.h"
#include "ComWindow.h"

class SilentWindow : public TComWindow {
public:
    SilentWindow()
    {
        SetMainThreadToCurrent();
        MainForm = this;
    }
    void Log(const AnsiString&) override {}
    void LogEmptyLine() override {}
    void OnComCallback(int, TCmdParams*) override {}
    void ClearZRPGrid() override {}
    void ClearZRPROGrid() override {}
    void ClearISOAGrid() override {}
};
