// Appending log lines through the engine's notification path (a worker thread's TCom::Log,
// Synchronize, the window's Log on the GUI thread) after 1 k, 100 k (the pane's cap: from there
// on each new line drops the oldest) and 5 M lines went into the log pane, with the pane hidden
// (as at start) and shown. Once the pane is at its cap, the cost per line should not grow with
// the lines logged before. A second benchmark measures the pane alone, without the hand-over
// between the threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "BenchWindow.h"

namespace {

constexpr int LinesPerBatch = 1000;

void Fill(TMainForm& form, long lines)
{
    form.Memo1->Lines->Clear();
    AppendToLog(form, lines, LinesPerBatch);
}

// The window with its pane shown (range 1) or hidden, after range(0) lines went into a cleared
// pane.
TMainForm& PreparedWindow(const benchmark::State& state)
{
    TMainForm& form = Window();
    if (form.Memo1->Visible() != (state.range(1) != 0)) form.Image3DblClick(nullptr);
    Fill(form, state.range(0));
    return form;
}

// A pane below its cap goes back to range(0) lines once it holds twice as many (untimed); one
// at its cap stays there.
void KeepItsLines(benchmark::State& state, TMainForm& form)
{
    if (form.Memo1->Lines->Count() < 2 * state.range(0)) return;
    state.PauseTiming();
    Fill(form, state.range(0));
    state.ResumeTiming();
}

// Every line in the pane's text and painted, not only handed over.
void ShowLines(TMainForm& form)
{
    benchmark::DoNotOptimize(form.Memo1->Lines->Get(form.Memo1->Lines->Count() - 1));
    ProcessMessages();
}

void BM_LogThroughEngine(benchmark::State& state)
{
    TMainForm& form = PreparedWindow(state);

    for (auto _ : state) {
        KeepItsLines(state, form);
        std::atomic<bool> handedOver = false;  // each Log returns once the window has run it
        std::thread engineSide([&] {
            for (int i = 0; i < LinesPerBatch; ++i) form.Com->Log(EngineLine);
            handedOver = true;
        });
        while (!handedOver) ProcessMessages();
        engineSide.join();
        ShowLines(form);
    }
    state.SetItemsProcessed(state.iterations() * LinesPerBatch);
    state.counters["lines_in_pane"] = static_cast<double>(form.Memo1->Lines->Count());
}

// The pane's own cost: the window's Log on the GUI thread, then one round of events (paint).
void BM_LogOnGuiThread(benchmark::State& state)
{
    TMainForm& form = PreparedWindow(state);

    for (auto _ : state) {
        KeepItsLines(state, form);
        for (int i = 0; i < LinesPerBatch; ++i) form.Log(EngineLine);
        ShowLines(form);
    }
    state.SetItemsProcessed(state.iterations() * LinesPerBatch);
}

}  // namespace

BENCHMARK(BM_LogOnGuiThread)
    ->ArgsProduct({{1000, 100000, 5000000}, {0, 1}})
    ->ArgNames({"lines", "shown"})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogThroughEngine)
    ->ArgsProduct({{1000, 100000, 5000000}, {0, 1}})
    ->ArgNames({"lines", "shown"})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
