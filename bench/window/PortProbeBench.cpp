// The start-up search of COM1 to COM255 (255 opens and 255 log lines), against an empty link
// folder (no port exists) and against the default mapping of the machine's serial devices.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchWindow.h"
#include "Win32.h"

namespace {

void BM_PortSearch(benchmark::State& state)
{
    TMainForm& form = Window();
    const std::string linkFolder = std::getenv(COM_PORT_DIR_VARIABLE);
    if (state.range(0) == 1) unsetenv(COM_PORT_DIR_VARIABLE);
    for (auto _ : state) {
        state.PauseTiming();
        form.Memo1->Lines->Clear();
        form.ComboBox1->Items->Clear();
        state.ResumeTiming();
        form.ScanComPorts();
    }
    state.counters["ports_found"] = form.ComboBox1->Items->Count();
    setenv(COM_PORT_DIR_VARIABLE, linkFolder.c_str(), 1);
}

}  // namespace

BENCHMARK(BM_PortSearch)->ArgName("default_mapping")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
