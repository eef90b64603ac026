// An engine on the fake serial layer, driven from the test's own thread: the engine is
// never started, so its notifications run at once, and its port is open on the fake board.
#pragma once

#include "FakeSerial.h"
#include "TCom.h"
#include "TranscriptWindow.h"

struct FakeEngine {
    TranscriptWindow window;
    TCom com{true};
    TCmdParams job;

    FakeEngine()
    {
        SetMainThreadToCurrent();
        MainForm = &window;
        fakeserial::Reset();
        InitCmdParams(&job);
        job.PortName = "COM1";
        com.OpenPort(&job);
    }
    ~FakeEngine() { MainForm = nullptr; }
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    void SetScript(const std::vector<std::string>& lines, int startLine)
    {
        job.ScriptLines.Clear();
        for (const auto& line : lines)
            job.ScriptLines.Add(line);
        job.StartLine = startLine;
    }
};
