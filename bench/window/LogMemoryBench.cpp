// The resident memory after 5 M lines went into the log pane, hidden (as at start) and shown:
// the growth since the window came up, and the bytes of each line the pane holds. The last
// lines held come two a batch, as an inventory logging 100 lines a second brings them to the
// pane every 20 ms; shown, each of them is then laid out for the view, as in use.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "BenchWindow.h"

namespace {

constexpr long LinesLogged = 5000000;

void BM_ResidentAfterLogLines(benchmark::State& state)
{
    TMainForm& form = Window();
    if (form.Memo1->Visible() != (state.range(0) != 0)) form.Image3DblClick(nullptr);
    const long held = form.Memo1->MaxLines;
    long residentBefore = 0, residentAfter = 0;
    for (auto _ : state) {
        form.Memo1->Lines->Clear();
        ProcessMessages();
        malloc_trim(0);  // what an earlier run freed is not counted as this one's
        residentBefore = ResidentKiB();
        AppendToLog(form, LinesLogged - held, 1000);
        AppendToLog(form, held, 2);
        residentAfter = ResidentKiB();
    }
    state.counters["lines_held"] = form.Memo1->Lines->Count();
    state.counters["resident_growth_MiB"] = (residentAfter - StartupResidentKiB()) / 1024.0;
    state.counters["bytes_per_line_held"] = (residentAfter - residentBefore) * 1024.0 / held;
}

}  // namespace

BENCHMARK(BM_ResidentAfterLogLines)->ArgName("shown")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
