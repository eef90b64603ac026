// A running engine whose port leads to the simulated board, and a recording window. The
// window pumps the engine's notifications while a test waits for them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RecordingWindow.h"
#include "SimulatedBoard.h"
#include "TCom.h"

class BoardEngine : public ::testing::Test {
protected:
    static constexpr int ComNumber = 5;
    static constexpr unsigned IdleWaitMs = 1000;

    boardsim::SimulatedBoard board;
    boardsim::ComPortLink link{board.DevicePath(), ComNumber};
    testsupport::RecordingWindow window;
    TCmdParams templ;
    std::unique_ptr<TCom> engine;  // declared last: it stops before the window and board go

    BoardEngine()
    {
        InitCmdParams(&templ);
        templ.PortName = link.PortName();
        templ.AppPortSettings = "38400,N,8,1";
        templ.BootPortSettings = "38400,N,8,1";
        engine = std::make_unique<TCom>(false, IdleWaitMs);
    }

    void Post(std::int8_t kind, std::int8_t callback = coNone)
    {
        templ.Callback = callback;
        engine->PostJob(kind, &templ);
    }

    bool WaitForCompletions(std::size_t count)
    {
        return window.WaitUntil([&] { return window.completions.size() >= count; });
    }

    // Connects as the port choice does and clears what the window recorded of it.
    void ConnectReader()
    {
        const std::size_t before = window.completions.size();
        Post(jkConnect, coPortOpened);
        ASSERT_TRUE(WaitForCompletions(before + 1));
        ASSERT_EQ(window.completions.back().connected, 1);
        window.Clear();
    }

    void SetScript(const std::vector<std::string>& lines, int startLine)
    {
        templ.ScriptLines.Clear();
        for (const auto& line : lines)
            templ.ScriptLines.Add(line);
        templ.StartLine = startLine;
    }
};
