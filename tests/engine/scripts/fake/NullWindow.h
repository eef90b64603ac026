// A window stand-in that ignores every notification, for runs where only speed or robustness
// matters (fuzzer, benchmarks).
#pragma once

#include "ComWindow.h"

class NullWindow : public TComWindow {
public:
    void Log(const AnsiString&) override {}
    void LogEmptyLine() override {}
    void OnComCallback(int, TCmdParams*) override {}
    void ClearZRPGrid() override {}
    void ClearZRPROGrid() override {}
    void ClearISOAGrid() override {}
};
