// The ring, the loop, the stop and the notifications, with jobs that need no port.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RecordingWindow.h"
#include "TCom.h"

namespace {

using Lines = std::vector<AnsiString>;

// The fixture holds the window that records traces, statuses, completions and message boxes, one
// template job reused for every post, and an engine that each test creates itself. Constructing
// the engine with true keeps queued jobs waiting until Start; with false, the loop takes them at
// once.
class JobRing : public ::testing::Test {
protected:
    testsupport::RecordingWindow window;
    TCmdParams templ;
    std::unique_ptr<TCom> engine;

    void SetUp() override { InitCmdParams(&templ); }

    // A set-up job completes without a port; its StartLine tells the jobs apart.
    void PostMarked(int mark)
    {
        // The set-up job kind completes without port I/O, and every completion reports option
        // coZRPReadDone and command ccReadBuffer, so StartLine alone tells the jobs apart.
        templ.StartLine = mark;
        templ.Callback = coZRPReadDone;
        engine->PostJob(jkSetAutoJob, &templ);
    }

    std::vector<int> CompletedMarks() const
    {
        std::vector<int> marks;
        for (const auto& done : window.completions) marks.push_back(done.startLine);
        return marks;
    }

    bool WaitForCompletions(std::size_t count)
    {
        // Returns false if the window's wait ends before that many completions are recorded.
        return window.WaitUntil([&] { return window.completions.size() >= count; });
    }
};

TEST_F(JobRing, SevenWaitWhileBusyAndTheEighthIsRefused)
{
    engine = std::make_unique<TCom>(false);
    // The handler runs while job 0 still occupies the engine, so all eight posts reach the queue
    // before any of them runs.
    window.SetCompletionHandler([&](const testsupport::Completion& done, TCmdParams*) {
        if (done.startLine != 0) return;
        // The engine is busy with job 0 while this runs: 7 slots wait, the 8th post is dropped.
        for (int mark = 1; mark <= 8; ++mark) PostMarked(mark);
    });
    PostMarked(0);
    ASSERT_TRUE(WaitForCompletions(8));
    // There is exactly one refusal, for mark 8; completions 0 through 7 show that all seven
    // waiting slots ran.
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text, "Too many commands pending, current command has been discarded.");
    EXPECT_EQ(window.messageBoxes[0].caption, "Warning:");
    EXPECT_EQ(window.messageBoxes[0].flags, MB_OK | MB_ICONINFORMATION);

    PostMarked(9);  // the ring has room again
    ASSERT_TRUE(WaitForCompletions(9));
    EXPECT_EQ(CompletedMarks(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
    for (const auto& done : window.completions) {
        EXPECT_EQ(done.option, coZRPReadDone);
        EXPECT_EQ(done.command, ccReadBuffer);
    }
}

TEST_F(JobRing, StrictOrderAcrossTheWrap)
{
    engine = std::make_unique<TCom>(false);
    std::vector<int> expected;
    // Four rounds of seven posts, each round awaited before the next, carry head and tail around
    // the ring several times without overflowing it. Completion order must match post order.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 7; ++i) {
            expected.push_back(round * 7 + i);
            PostMarked(round * 7 + i);
        }
        ASSERT_TRUE(WaitForCompletions(expected.size()));
    }
    EXPECT_EQ(CompletedMarks(), expected);
    EXPECT_TRUE(window.messageBoxes.empty());
}

TEST_F(JobRing, APostWhileTheEngineGoesIdleIsTakenAtOnce)
{
    // The idle wait is the full 20 s: a missed wake-up would blow the 10 s deadline.
    engine = std::make_unique<TCom>(false);
    // Each post follows the previous completion while the loop is heading back to its idle wait,
    // and it must still be taken within 10 s.
    for (int i = 0; i < 200; ++i) {
        PostMarked(i);
        ASSERT_TRUE(window.WaitUntil([&] { return window.completions.size() == std::size_t(i) + 1; },
                                     std::chrono::seconds(10)))
            << "post " << i;
    }
}

TEST_F(JobRing, CompletionHandlersPostTheNextJob)
{
    engine = std::make_unique<TCom>(false);
    // The job pointer handed to the handler is the completed job itself, and posting from inside
    // the handler queues the next job.
    window.SetCompletionHandler([&](const testsupport::Completion& done, TCmdParams* job) {
        EXPECT_EQ(job->StartLine, done.startLine);
        if (done.startLine < 4) PostMarked(done.startLine + 1);
    });
    PostMarked(0);
    ASSERT_TRUE(WaitForCompletions(5));
    EXPECT_EQ(CompletedMarks(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(JobRing, StopRunsTheQueuedJobsAndDropsLaterPosts)
{
    engine = std::make_unique<TCom>(true);
    for (int mark = 0; mark < 5; ++mark) PostMarked(mark);
    // The handler is installed only after the five posts, so each completion during the stop tries
    // to post mark 99, and none of those posts may run.
    window.SetCompletionHandler([&](const testsupport::Completion&, TCmdParams*) { PostMarked(99); });
    engine->Start();
    engine->Stop();
    EXPECT_TRUE(engine->Finished());
    EXPECT_EQ(CompletedMarks(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Each of the five jobs reports coProcessing exactly once.
    EXPECT_EQ(std::count(window.statuses.begin(), window.statuses.end(), coProcessing), 5);

    PostMarked(100);  // after the stop: dropped without a message
    EXPECT_TRUE(window.messageBoxes.empty());
    // The queue is empty after the stop, so the post of mark 100 never entered it.
    EXPECT_EQ(engine->QueueHead, engine->QueueTail);
}

TEST_F(JobRing, NotificationsOfEachKindWithoutAPort)
{
    engine = std::make_unique<TCom>(false);
    templ.Command = ccFlushBuffers;
    // BuildFrame fills the template's frame for flush-buffers, and each posted copy carries that
    // frame.
    engine->BuildFrame(&templ);
    // Kinds 2, 6 and 10 only report status 2, and the input drain reports 2 then 3 without a
    // completion. Only the command job, sending with no port open, logs the error lines, status 4
    // and one completion, so waiting for one completion covers all five posts.
    for (const int kind : {2, 6, 10, int(jkFlushInput), int(jkCommand)}) engine->PostJob(static_cast<std::int8_t>(kind), &templ);
    ASSERT_TRUE(WaitForCompletions(1));
    const Lines expected = {
        "<status 2>", "<status 2>", "<status 2>",  // kinds without work
        "<status 2>", "<status 3>",                // drain: success, no completion
        "<status 2>", AnsiString(110, '-'), "Flush buffers", "Sent: |02 03 74 77 03|", "No response.",
        "Error: Response too short", "Please, check the reader is powered on and the cable is connected correctly.",
        "Please, reestablish the connection.", "<status 4>", "<done 0>",
    };
    EXPECT_EQ(window.trace, expected);
    // Getting no reply turns the completed job's Command into jrNoResponse.
    EXPECT_EQ(window.completions[0].command, jrNoResponse);
}

TEST_F(JobRing, ARepeatedJobRunsTwiceBeforeTheNext)
{
    engine = std::make_unique<TCom>(true);
    // Repeat 1 runs the job twice. Resetting Repeat before the second post matters because each
    // post copies the template as it stands.
    templ.Repeat = 1;
    PostMarked(1);
    templ.Repeat = 0;
    PostMarked(2);
    engine->Start();
    ASSERT_TRUE(WaitForCompletions(3));
    EXPECT_EQ(CompletedMarks(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(window.trace,
              (Lines{"<status 2>", "<done 10>", "<status 2>", "<done 10>", "<status 2>", "<done 10>"}));
}

TEST_F(JobRing, AnIdleEngineSendsNothing)
{
    engine = std::make_unique<TCom>(false, 20);
    // Several idle wake-ups pass; none reaches the window.
    EXPECT_FALSE(window.WaitUntil([&] { return !window.trace.empty(); }, std::chrono::milliseconds(200)));
    PostMarked(1);
    EXPECT_TRUE(WaitForCompletions(1));
}

TEST_F(JobRing, PostingCopiesTheTemplate)
{
    engine = std::make_unique<TCom>(true);
    templ.ScriptLines.Add("READ");
    templ.CommandText = "70 06 00";
    templ.ReplyLength = 5;
    templ.Connected = 1;
    templ.ErrorText = "old";
    templ.ReplyCount = 9;
    templ.DataValid = 1;
    templ.DataText = "text";
    templ.UploadDone = templ.UploadedBytes = templ.UploadResult = 1;
    templ.Kind = jkConnect;
    engine->PostJob(jkSetAutoJob, &templ);
    // These changes come after the post, so the queued copy must not see them.
    templ.ScriptLines.Add("STOP");
    templ.CommandText = "changed";

    // QueueHead still points at the one queued copy, because the suspended engine has taken
    // nothing.
    const TCmdParams* job = engine->Queue[engine->QueueHead];
    // The post's kind overrides the template's Kind. The reply, error, data and upload fields
    // start cleared, whatever the template held.
    EXPECT_EQ(job->Kind, jkSetAutoJob);
    EXPECT_EQ(job->ScriptLines.Lines(), std::vector<AnsiString>{"READ"});
    EXPECT_EQ(job->CommandText, "70 06 00");
    EXPECT_EQ(job->UID, "0000000000000000");
    EXPECT_EQ(job->NumberOfSlots, 3);
    EXPECT_EQ(job->ReplyLength, 0);
    EXPECT_EQ(job->Connected, 0);
    EXPECT_EQ(job->ErrorText, "");
    EXPECT_EQ(job->ReplyCount, 0);
    EXPECT_EQ(job->DataValid, 0);
    EXPECT_EQ(job->DataText, "");
    EXPECT_EQ(job->UploadDone + job->UploadedBytes + job->UploadResult, 0);
}

}  // namespace
