// Time of one polled READ-buffer exchange with one item from the simulated board (a reply of
// 26 to 30 bytes), which sends its bytes at the pace of 38400 baud 8N1. The time-outs of the
// link bound it at about 85 ms: drain 4 ms, write, transfer ~8 ms, the final 16-byte chunk's
// 64 ms wait and two empty one-byte reads.
#include <benchmark/benchmark.h>

#include "RecordingWindow.h"
#include "SimulatedBoard.h"
#include "TCom.h"

namespace {

void PolledReadBufferExchange(benchmark::State& state)
{
    testsupport::RecordingWindow window;
    boardsim::SimulatedBoard board;
    boardsim::ComPortLink link(board.DevicePath(), 7);
    TCom engine(true);
    TCmdParams job;
    InitCmdParams(&job);
    job.PortName = link.PortName();
    job.AppPortSettings = "38400,N,8,1";
    if (!engine.Connect(&job)) {
        state.SkipWithError("no connection to the simulated board");
        return;
    }
    board.SetPaced(true);
    int replyBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.QueueItem(boardsim::BufferItem{});
        window.Clear();
        job.Command = ccReadBuffer;
        engine.BuildFrame(&job);
        state.ResumeTiming();
        if (engine.Transact(&job) != exOk) {
            state.SkipWithError("the exchange failed");
            return;
        }
        replyBytes = job.ReplyCount;
    }
    state.counters["reply_bytes"] = replyBytes;
}

}  // namespace

BENCHMARK(PolledReadBufferExchange)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK_MAIN();
