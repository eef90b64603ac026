// The application's window at work, offscreen: the read-only page's free-running scan against
// the simulated board paced at 38400 baud with the log pane shown (scans per second against
// the bound that the link's pace and the read time-outs set), the CPU the open window uses
// while nothing runs, and what the scan costs once the board has gone silent and once it is
// gone.
//
// RFID_SCAN_SECONDS sets the length of the scan and of each measured phase (10 s by default).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SimulatedBoard.h"
#include "main.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window, counting the read-only page's read completions and the log lines written, and
// keeping the last reply's size.
class CountingForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    long reads = 0;
    long logLines = 0;
    int replyBytes = 0;

    void Log(const AnsiString& text) override
    {
        ++logLines;
        TMainForm::Log(text);
    }
    void LogEmptyLine() override
    {
        ++logLines;
        TMainForm::LogEmptyLine();
    }

    void OnComCallback(int option, TCmdParams* job) override
    {
        if (option == coZRPROReadDone) {
            ++reads;
            replyBytes = job->ReplyCount;
        }
        TMainForm::OnComCallback(option, job);
    }
};

// Runs the application's event loop for the time, as the program's message loop would.
void RunEventLoop(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(time.count()), &loop, &QEventLoop::quit);
    loop.exec();
}

bool RunEventLoopUntil(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(30))
{
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        RunEventLoop(std::chrono::milliseconds(5));
    }
    return true;
}

// A working folder with the example scripts and one simulated board as COM3, for the run.
struct Bench {
    boardsim::SimulatedBoard board;
    std::unique_ptr<boardsim::ComPortLink> link;
    std::filesystem::path folder;
    std::unique_ptr<CountingForm> form;

    Bench()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rfid-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        for (const char* script : {"zrp.cfg", "isoa.cfg"})
            std::filesystem::copy_file(std::filesystem::path(RFID_EXAMPLES_DIR) / script, folder / script);
        std::filesystem::current_path(folder);
        link = std::make_unique<boardsim::ComPortLink>(board.DevicePath(), 3);
        SetMainThreadToCurrent();
        form = std::make_unique<CountingForm>(nullptr);
        form->DoCreate();
        form->Show();
    }
    ~Bench()
    {
        if (form->Com != nullptr) form->Close();
        form.reset();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
    }

    bool Connect()
    {
        form->ComboBox1->ItemIndex = 0;
        form->ComboBox1Change(form->ComboBox1);
        return RunEventLoopUntil([&] { return form->PortOpen == 1; });
    }
};

// The fastest a "READ" job can be with the engine's reads and time-outs and the board's bytes at
// 38400 baud 8N1, worked out on a time line that starts at the write: the drain's one empty
// one-byte read before it; then passes of reads, each read asking for one byte and then a chunk
// (one byte at position 1, else 16) in turn, a read of n bytes ending when its n-th byte has
// arrived or after 4 ms x n with what came; a read that brings nothing ends its pass, and the
// first pass that brings nothing ends the polling.
double BoundJobsPerSecond(int replyBytes)
{
    constexpr double byteMs = 10.0 * 1000.0 / 38400.0;
    constexpr double msPerByteAsked = 4.0;
    constexpr int hint = 1;
    double now = 0;
    int pos = 0;
    auto readAsking = [&](int asked) {  // the bytes it brought
        const int available = replyBytes - pos;
        const int brought = std::min(asked, available);
        now = brought == asked ? std::max(now, (pos + asked) * byteMs) : now + asked * msPerByteAsked;
        pos += brought;
        return brought;
    };
    for (bool passBrought = true; passBrought;) {
        passBrought = false;
        for (;;) {
            if (readAsking(hint) == 0) break;
            passBrought = true;
            const int chunk = pos > hint && ReplySize - pos > 16 ? 16 : hint;
            if (readAsking(chunk) == 0) break;
        }
    }
    return 1000.0 / (msPerByteAsked + now);
}

double SecondsFromEnvironment()
{
    const char* text = std::getenv("RFID_SCAN_SECONDS");
    return text != nullptr ? std::atof(text) : 10.0;
}

void ReadOnlyScanPaced(benchmark::State& state)
{
    Bench bench;
    bench.board.SetPaced(true);
    bench.board.AddZrpTag(boardsim::ZrpTag({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}));
    if (!bench.Connect()) {
        state.SkipWithError("no connect");
        return;
    }
    if (state.range(0) != 0) bench.form->Image3DblClick(nullptr);  // the log pane shown
    const auto scanTime = std::chrono::duration<double>(SecondsFromEnvironment());
    double scansPerSecond = 0;
    for (auto _ : state) {
        bench.form->ZRPROButtonClick(nullptr);
        if (!RunEventLoopUntil([&] { return bench.form->reads >= 2; })) {
            state.SkipWithError("the scan did not start");
            return;
        }
        const long readsBefore = bench.form->reads;
        const auto start = Clock::now();
        RunEventLoop(std::chrono::duration_cast<std::chrono::milliseconds>(scanTime));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        scansPerSecond = (bench.form->reads - readsBefore) / seconds;
        bench.form->ZRPROButtonClick(nullptr);
        RunEventLoop(std::chrono::milliseconds(500));
    }
    const double bound = BoundJobsPerSecond(bench.form->replyBytes);
    state.counters["scans_per_s"] = scansPerSecond;
    state.counters["bound_per_s"] = bound;
    state.counters["ratio"] = scansPerSecond / bound;
    state.counters["reply_bytes"] = bench.form->replyBytes;
    state.counters["log_lines"] = bench.form->Memo1->Lines->Count();
}
BENCHMARK(ReadOnlyScanPaced)->ArgName("log_shown")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void IdleCpuWithTheWindowOpen(benchmark::State& state)
{
    Bench bench;
    if (!bench.Connect()) {
        state.SkipWithError("no connect");
        return;
    }
    RunEventLoop(std::chrono::milliseconds(500));
    double cpuPercent = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = Clock::now();
        RunEventLoop(std::chrono::seconds(5));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        cpuPercent = 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
    }
    state.counters["cpu_percent"] = cpuPercent;
}
BENCHMARK(IdleCpuWithTheWindowOpen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The scan with the log pane shown, first on a board that has gone silent, then on one that is
// gone (unplugged, so every exchange finds no port): the process's CPU share and the log lines
// and scans per second of each, side by side. A lost board should cost what a silent one does.
void ScanOnASilentThenALostBoard(benchmark::State& state)
{
    Bench bench;
    if (!bench.Connect()) {
        state.SkipWithError("no connect");
        return;
    }
    bench.form->Image3DblClick(nullptr);
    const auto phase = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(SecondsFromEnvironment()));
    struct Figures {
        double cpuPercent = 0, linesPerSecond = 0, scansPerSecond = 0;
    };
    const auto measure = [&] {
        const long linesBefore = bench.form->logLines;
        const long readsBefore = bench.form->reads;
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = Clock::now();
        RunEventLoop(phase);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        return Figures{100.0 * (ProcessCpuSeconds() - cpuBefore) / wall, (bench.form->logLines - linesBefore) / wall,
                       (bench.form->reads - readsBefore) / wall};
    };
    Figures silent, lost;
    for (auto _ : state) {
        bench.form->ZRPROButtonClick(nullptr);  // started on a healthy board: its configuration answers
        if (!RunEventLoopUntil([&] { return bench.form->reads >= 2; })) {
            state.SkipWithError("the scan did not start");
            return;
        }
        bench.board.AddFault(boardsim::Fault::Silent().Always());
        RunEventLoop(std::chrono::milliseconds(500));
        silent = measure();
        bench.board.DropLine();
        RunEventLoop(std::chrono::milliseconds(500));
        lost = measure();
        bench.form->ZRPROButtonClick(nullptr);
        RunEventLoop(std::chrono::milliseconds(500));
    }
    state.counters["silent_cpu_percent"] = silent.cpuPercent;
    state.counters["lost_cpu_percent"] = lost.cpuPercent;
    state.counters["silent_log_lines_per_s"] = silent.linesPerSecond;
    state.counters["lost_log_lines_per_s"] = lost.linesPerSecond;
    state.counters["silent_scans_per_s"] = silent.scansPerSecond;
    state.counters["lost_scans_per_s"] = lost.scansPerSecond;
}
BENCHMARK(ScanOnASilentThenALostBoard)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
