// Script jobs and the repeating job in the running engine loop, with their notifications in
// order, against the simulated board.
#include <algorithm>

#include "BoardEngine.h"

namespace {

using Trace = std::vector<AnsiString>;

// Returns the last `count` entries, or the whole trace when it is shorter. std::min keeps the
// start from moving before begin().
Trace Last(const Trace& trace, std::size_t count)
{
    return Trace(trace.end() - static_cast<std::ptrdiff_t>(std::min(count, trace.size())),
                 trace.end());
}

// Notifications only: statuses, completions and grid clears.
Trace Notifications(const Trace& trace)
{
    // Keeps the entries that begin with one of the three marks, in trace order. No entry can begin
    // with two of them, so none is added twice.
    Trace marks;
    for (const auto& entry : trace)
        for (const char* mark : {"<status ", "<done ", "<clear "})
            if (entry.rfind(mark, 0) == 0)
                marks.push_back(entry);
    return marks;
}

class ScriptJob : public BoardEngine {};

TEST_F(ScriptJob, SuccessShowsOkThenCompletesWithCode7)
{
    ConnectReader();
    // StartLine 1 is the index after the name line "S". The two empty lines at the end keep END
    // above the last two lines, which never run.
    SetScript({"S", "70 06 00", "0", "CLEAR_GRID", "END", "", ""}, 1);
    templ.GridMode = gmISOA;
    Post(jkRunScript, coISOAConfigureDone);

    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Notifications(window.trace),
              (Trace{"<status 2>", "<clear 3>", "<status 3>", "<done 16>"}));
    EXPECT_EQ(window.completions[0].command, jrScriptOk);
    // The board's last received frame must be the script's command line turned into a frame.
    EXPECT_EQ(board.ReceivedFrames().back().bytes,
              (boardsim::Bytes{0x02, 0x05, 0x70, 0x06, 0x00, 0x73, 0x03}));
}

TEST_F(ScriptJob, LineInErrorIsLoggedBeforeTheErrorStatus)
{
    ConnectReader();
    // The failing line is logged first, then its error text, and only then come the error status
    // and the completion.
    SetScript({"S", "bad line", "END", "", ""}, 1);
    Post(jkRunScript, coZRPReadDone);

    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Last(window.trace, 4),
              (Trace{"bad line", "Error on line 2", "<status 4>", "<done 10>"}));
    EXPECT_EQ(window.completions[0].command, jrError);
}

TEST_F(ScriptJob, FailedExchangeLogsAnEmptyLineBeforeTheErrorStatus)
{
    ConnectReader();
    // The board ignores this command, so the exchange fails with jrNoResponse and no error text.
    // The trace shows an empty log line before the error status.
    board.AddFault(boardsim::Fault::Silent().For(0x70));
    SetScript({"S", "70 06 00", "0", "END", "", ""}, 1);
    Post(jkRunScript, coZRPReadDone);

    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Last(window.trace, 3), (Trace{"", "<status 4>", "<done 10>"}));
    EXPECT_EQ(window.completions[0].command, jrNoResponse);
    EXPECT_EQ(window.completions[0].errorText, "");
}

class RepeatingJob : public BoardEngine {
protected:
    // Each run clears the grid and then fails on a line: quick, and it shows that the error
    // text of the repeating job is not logged.
    RepeatingJob()
    {
        SetScript({"# name", "CLEAR_GRID", "oops", "END", "", ""}, 1);
        templ.GridMode = gmZRPRO;
    }

    // Runs complete with the engine's own AutoJob record; the set-up jobs complete with the posted
    // ones, so the pointer tells them apart.
    bool IsRun(const testsupport::Completion& done) const { return done.job == &engine->AutoJob; }

    std::size_t Runs() const
    {
        return static_cast<std::size_t>(std::count_if(
            window.completions.begin(), window.completions.end(),
            [&](const auto& done) { return IsRun(done); }));
    }

    bool WaitForRuns(std::size_t count)
    {
        return window.WaitUntil([&] { return Runs() >= count; });
    }

    // The engine has no event that says "nothing ran": wait a while, serving notifications.
    void ServeFor(std::chrono::milliseconds span)
    {
        // The predicate is never true, so this always waits the full span while pumping
        // notifications. The return value is ignored.
        window.WaitUntil([] { return false; }, span);
    }
};

TEST_F(RepeatingJob, RunsWhileConnectedWithoutProcessingStatusFromTheSameLine)
{
    ConnectReader();
    Post(jkSetAutoJob, coZRPROReadDone);

    ASSERT_TRUE(WaitForRuns(3));
    const auto& setUp = window.completions[0];
    EXPECT_FALSE(IsRun(setUp));
    EXPECT_EQ(setUp.command, ccReadBuffer);

    const Trace marks = Notifications(window.trace);
    // The set-up job: processing status and its completion; then runs without processing.
    EXPECT_EQ(Trace(marks.begin(), marks.begin() + 8),
              (Trace{"<status 2>", "<done 15>", "<clear 2>", "<status 4>", "<done 15>",
                     "<clear 2>", "<status 4>", "<done 15>"}));
    for (const auto& done : window.completions) {
        if (IsRun(done)) {
            EXPECT_EQ(done.startLine, 1);
        }
    }
    // The repeating job's error text never reaches the log.
    EXPECT_EQ(std::count(window.lines.begin(), window.lines.end(), "Error on line 3"), 0);
}

TEST_F(RepeatingJob, SecondSetUpStopsTheRuns)
{
    ConnectReader();
    bool stopPosted = false;
    // The handler runs while the window serves the second run's completion. stopPosted makes sure
    // the second set-up is posted only once.
    window.SetCompletionHandler([&](const testsupport::Completion& done, TCmdParams*) {
        if (IsRun(done) && Runs() == 2 && !stopPosted) {
            stopPosted = true;
            Post(jkSetAutoJob);
        }
    });
    Post(jkSetAutoJob);

    ASSERT_TRUE(WaitForCompletions(4));  // set-up, two runs, set-up
    EXPECT_FALSE(IsRun(window.completions[3]));
    // The 300 ms wait gives a third run time to show up, if one were still scheduled.
    ServeFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Runs(), 2u);
}

TEST_F(RepeatingJob, SetUpWhileNotConnectedStartsNothing)
{
    // Set up before any connection; connecting later must not start the runs.
    Post(jkSetAutoJob);
    ASSERT_TRUE(WaitForCompletions(1));
    ConnectReader();

    ServeFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Runs(), 0u);
}

TEST_F(RepeatingJob, PausesWhileNoReaderIsConnected)
{
    ConnectReader();
    Post(jkSetAutoJob);
    ASSERT_TRUE(WaitForRuns(1));

    // Connecting to a missing port leaves the engine disconnected, and the runs pause.
    templ.PortName = "COM" + std::to_string(ComNumber + 1);  // no such port
    Post(jkConnect, coPortOpened);
    ASSERT_TRUE(window.WaitUntil([&] {
        return !window.completions.empty() && window.completions.back().option == coPortOpened;
    }));
    const std::size_t runsBefore = Runs();
    ServeFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Runs(), runsBefore);

    templ.PortName = link.PortName();
    Post(jkConnect, coPortOpened);
    // Reconnecting to the link's port resumes the runs: at least two more must follow.
    EXPECT_TRUE(WaitForRuns(runsBefore + 2));
}

} // namespace
