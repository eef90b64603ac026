// The ZRP read/write page at work: the inventory's "READ" jobs per second through the running
// window and engine against the simulated board paced at 38400 baud, and the cost of decoding one
// read-buffer reply, verbose (fields to the log) and quiet.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "ReadBufferDecoder.h"
#include "SimulatedBoard.h"
#include "main.h"
#include "testing/UserActions.h"

namespace {

// The main window, counting the inventory's completed "READ" jobs.
class CountingForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    long reads = 0;

    void OnComCallback(int option, TCmdParams* job) override
    {
        if (option == coZRPReadDone) ++reads;
        TMainForm::OnComCallback(option, job);
    }
};

// A working folder holding the example script, for as long as the benchmark runs.
struct ScriptFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "rfid-pages-bench";

    ScriptFolder()
    {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(RFID_EXAMPLES_DIR "/zrp.cfg", folder / "zrp.cfg",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(folder);
    }
    ~ScriptFolder()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
};

// The time one "READ" job may take by the exchange's own bounds: the read-buffer command and a
// 34-byte item reply on the wire (10 bits a byte at 38400 baud), then the polling's end, at most
// about 72 ms after the reply's last byte.
constexpr double ByteMs = 10.0 * 1000.0 / 38400.0;
constexpr double ReadJobBoundMs = (5 + 34) * ByteMs + 72.0;

void InventoryReadJobs(benchmark::State& state)
{
    SetMainThreadToCurrent();
    ScriptFolder scripts;
    boardsim::SimulatedBoard board;
    board.SetPaced(true);
    board.AddZrpTag(boardsim::ZrpTag({0x01, 0x02, 0x03, 0x04, 0x05, 0xA1}));
    boardsim::ComPortLink link(board.DevicePath(), 5);

    auto form = std::make_unique<CountingForm>(nullptr);
    form->DoCreate();
    form->Show();
    form->ComboBox1Change(nullptr);  // COM5, preselected by the port search
    if (!WaitUntil([&] { return form->PortOpen == 1; })) {
        state.SkipWithError("no connection to the simulated board");
        return;
    }
    form->ZRPInventoryButton->Click();
    WaitUntil([&] { return form->reads > 0; });

    // Served as the application's event loop serves the engine: each notification as soon as
    // it is pending, the window's other events in between.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const long target = form->reads + 1;
        while (form->reads < target)
            if (!CheckSynchronize(5)) ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["read_jobs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
    state.counters["bound_jobs_per_s"] = 1000.0 / ReadJobBoundMs;
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ratio_to_bound"] = ReadJobBoundMs * static_cast<double>(state.iterations()) / elapsed.count();

    form->ZRPInventoryButton->Click();
    form->Close();
}
BENCHMARK(InventoryReadJobs)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The example item of a read-buffer reply: 8 data bytes behind the data part's header.
TCmdParams ItemReply()
{
    TCmdParams job;
    const std::uint8_t bytes[] = {0x02, 32,   0x72, 0x00, 0x01, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0xF8, 0x00, 0x03, 0x00, 0x8C, 0x00, 0x40, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 0x03};
    std::copy(std::begin(bytes), std::end(bytes), job.Reply);
    job.ReplyCount = static_cast<int>(std::size(bytes));
    return job;
}

// Decoding alone, its lines handed to a sink that drops them.
void DecodeOnly(benchmark::State& state)
{
    const bool verbose = state.range(0) != 0;
    const TCmdParams reply = ItemReply();
    TCmdParams job;
    long lines = 0;
    for (auto _ : state) {
        std::copy(std::begin(reply.Reply), std::begin(reply.Reply) + reply.ReplyCount, job.Reply);
        job.ReplyCount = reply.ReplyCount;
        job.Command = jrScriptOk;
        DecodeReadBufferReply(job, verbose, [&](const AnsiString&) { ++lines; });
        benchmark::DoNotOptimize(job.DataText);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeOnly)->ArgName("verbose")->Arg(0)->Arg(1);

// The window's decoding, its lines written to the log pane.
void DecodeIntoTheLog(benchmark::State& state)
{
    SetMainThreadToCurrent();
    const bool verbose = state.range(0) != 0;
    TMainForm form(nullptr);
    const TCmdParams reply = ItemReply();
    TCmdParams job;
    for (auto _ : state) {
        std::copy(std::begin(reply.Reply), std::begin(reply.Reply) + reply.ReplyCount, job.Reply);
        job.ReplyCount = reply.ReplyCount;
        job.Command = jrScriptOk;
        form.DecodeBufferReply(job, verbose);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["log_lines"] = static_cast<double>(form.Memo1->Lines->Count());
}
BENCHMARK(DecodeIntoTheLog)->ArgName("verbose")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
