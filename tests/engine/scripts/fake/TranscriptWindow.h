// A window stand-in for engines on the fake serial layer: keeps the log lines and grid
// clearings in one transcript, and the statuses and completions in another.
#pragma once

#include <string>
#include <vector>

#include "ComWindow.h"

class TranscriptWindow : public TComWindow {
public:
    std::vector<std::string> Lines;   // log lines, "" for an empty line, "[clear N]" for a grid
    std::vector<int> Notifications;   // status options and completion options, in order

    void Log(const AnsiString& text) override { Lines.push_back(text); }
    void LogEmptyLine() override { Lines.emplace_back(); }
    void OnComCallback(int option, TCmdParams*) override { Notifications.push_back(option); }
    void ClearZRPGrid() override { Lines.emplace_back("[clear 1]"); }
    void ClearZRPROGrid() override { Lines.emplace_back("[clear 2]"); }
    void ClearISOAGrid() override { Lines.emplace_back("[clear 3]"); }
};
