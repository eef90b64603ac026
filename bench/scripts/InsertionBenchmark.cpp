// A SUB block's five insertion lines: the cost of one insertion line, and of the whole block
// with its exchange on the in-memory board.
#include <benchmark/benchmark.h>

#include "FakeSerial.h"
#include "NullWindow.h"
#include "TCom.h"

namespace {

// The numbers after each name run on from one line to the next (24 + 64 = 88, 88 + 8 = 96, 96 + 8
// = 104, 104 + 4 = 108), and the block ends with CLK_EPER's extra numbers.
const AnsiString BlockCommand = "70 08 02 00 00 00 00 00 00 00 00 00 00 00 00";
const std::vector<AnsiString> InsertionLines{"UID 24 64", "BLOCK_NUMBER 88 8",
                                             "NUMBER_OF_SLOTS 96 8", "ISOA_SLOTS 104 4",
                                             "CLK_EPER 108 4 6 5 4"};

// Gives each benchmark one engine on the in-memory board, with a job whose UID, block number and
// clock select are set before the port is opened.
struct Engine {
    NullWindow window;
    TCom com{true};
    TCmdParams job;

    Engine()
    {
        // The in-memory board is reset before the port opens, so no state from an earlier
        // benchmark carries over.
        fakeserial::Reset();
        InitCmdParams(&job);
        job.UID = "123456789ABCDEF0";
        job.BlockNumber = 7;
        job.ClockSelect = cs20MHz;
        com.OpenPort(&job);
    }
};

void InsertionLine(benchmark::State& state)
{
    Engine engine;
    for (auto _ : state) {
        // The command text is restored on every pass, so each pass's five insertions start from
        // the same 15 fields.
        engine.job.CommandText = BlockCommand;
        // The name handed over is the line's first word, e.g. "UID" from "UID 24 64".
        for (const auto& line : InsertionLines)
            engine.com.InsertParameter(&engine.job, line, line.substr(0, line.find(' ')));
        benchmark::DoNotOptimize(engine.job.CommandText);
    }
    // Five items are counted per pass, one for each insertion line.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(InsertionLines.size()));
}
BENCHMARK(InsertionLine);

void SubBlockOnFakeBoard(benchmark::State& state)
{
    Engine engine;
    // The script holds S, SUB, the block command, 0, the five insertion lines, SUBEND, END and two
    // empty lines.
    engine.job.ScriptLines.Add("S");
    engine.job.ScriptLines.Add("SUB");
    engine.job.ScriptLines.Add(BlockCommand);
    engine.job.ScriptLines.Add("0");
    for (const auto& line : InsertionLines)
        engine.job.ScriptLines.Add(line);
    for (const char* line : {"SUBEND", "END", "", ""})
        engine.job.ScriptLines.Add(line);
    for (auto _ : state) {
        engine.job.StartLine = 1;
        if (!engine.com.RunScript(&engine.job))
            state.SkipWithError("the section failed");
        // The board is reset inside the timed loop, so its cost is part of each measured pass.
        fakeserial::Reset();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SubBlockOnFakeBoard);

} // namespace

BENCHMARK_MAIN();
