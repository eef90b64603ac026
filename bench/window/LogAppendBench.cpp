// Appending log lines through the engine's notification path (a worker thread's TCom::Log,
// Synchronize, the window's Log on the GUI thread) while the log pane already holds 1 k,
// 100 k or 1 M lines, with the pane hidden (as at start) and shown. The cost per line should
// not grow with the lines already there. A second benchmark measures the pane alone, without
// the hand-over between the threads.
#include <benchmark/benchmark.h>

#include <thread>

#include "BenchWindow.h"

namespace {

constexpr int LinesPerBatch = 1000;
const AnsiString EngineLine = "Received: <02 17 18 00 01 04 00 00 00 00 00 00 00 00 00 00 00 03 00 0E 00 >";

// The window with its pane shown (range 1) or hidden, holding about range(0) lines (a pane up
// to half as full again is kept as it is).
TMainForm& PreparedWindow(const benchmark::State& state)
{
    TMainForm& form = Window();
    if (form.Memo1->Visible() != (state.range(1) != 0)) form.Image3DblClick(nullptr);
    const int lines = static_cast<int>(state.range(0));
    if (form.Memo1->Lines->Count() > lines + lines / 2) form.Memo1->Lines->Clear();
    for (int i = form.Memo1->Lines->Count(); i < lines; ++i) form.Memo1->Lines->Add(EngineLine);
    ProcessMessages();
    return form;
}

void BM_LogThroughEngine(benchmark::State& state)
{
    TMainForm& form = PreparedWindow(state);

    for (auto _ : state) {
        const int target = form.Memo1->Lines->Count() + LinesPerBatch;
        std::thread engineSide([&] {
            for (int i = 0; i < LinesPerBatch; ++i) form.Com->Log(EngineLine);
        });
        while (form.Memo1->Lines->Count() < target) ProcessMessages();
        engineSide.join();
        // Every line in the pane's text and painted, not only counted.
        benchmark::DoNotOptimize(form.Memo1->Lines->Get(target - 1));
        ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * LinesPerBatch);
    state.counters["lines_in_pane"] = static_cast<double>(form.Memo1->Lines->Count());
}

// The pane's own cost: the window's Log on the GUI thread, then one round of events (paint).
void BM_LogOnGuiThread(benchmark::State& state)
{
    TMainForm& form = PreparedWindow(state);

    for (auto _ : state) {
        for (int i = 0; i < LinesPerBatch; ++i) form.Log(EngineLine);
        ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * LinesPerBatch);
}

}  // namespace

BENCHMARK(BM_LogOnGuiThread)
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"lines", "shown"})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogThroughEngine)
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"lines", "shown"})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
