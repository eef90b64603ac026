// Whole "READ" section jobs (one read-buffer exchange that brings a tag item) through the
// running engine against the simulated board paced at 38400 baud: jobs per second, against
// the bound that the exchange's time-outs set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "ComWindow.h"
#include "SimulatedBoard.h"
#include "TCom.h"

namespace {

// Counts completions; the benchmark's thread is the GUI thread that serves notifications.
class CountingWindow : public TComWindow {
public:
    int completions = 0;
    int lastCommand = 0;

    void Log(const AnsiString&) override {}
    void LogEmptyLine() override {}
    void OnComCallback(int, TCmdParams* job) override
    {
        if (job) {
            ++completions;
            lastCommand = job->Command;
        }
    }
    void ClearZRPGrid() override {}
    void ClearZRPROGrid() override {}
    void ClearISOAGrid() override {}

    void ServeUntil(int count)
    {
        while (completions < count)
            if (!CheckSynchronize())
                std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
};

void ReadSectionJob(benchmark::State& state)
{
    boardsim::SimulatedBoard board;
    board.SetPaced(true);
    boardsim::ComPortLink link(board.DevicePath(), 9);
    SetMainThreadToCurrent();
    CountingWindow window;
    MainForm = &window;

    TCmdParams templ;
    InitCmdParams(&templ);
    templ.PortName = link.PortName();
    templ.AppPortSettings = "38400,N,8,1";
    for (const char* line : {"READ", "READ_ITEM", "END", "", ""})
        templ.ScriptLines.Add(line);
    templ.StartLine = 1;

    {
        TCom engine(false);
        engine.PostJob(jkConnect, &templ);
        window.ServeUntil(1);
        for (auto _ : state) {
            board.QueueItem(boardsim::BufferItem{});
            engine.PostJob(jkRunScript, &templ);
            window.ServeUntil(window.completions + 1);
            if (window.lastCommand != jrScriptOk)
                state.SkipWithError("the READ section did not bring an item");
        }
        state.SetItemsProcessed(state.iterations());
        engine.Stop();
    }
    MainForm = nullptr;
}
BENCHMARK(ReadSectionJob)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
