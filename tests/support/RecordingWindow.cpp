/*
 * Records engine notifications for tests. Construction makes the window MainForm and swaps in a
 * presenter that records message boxes and answers IDOK; destruction restores both. Each
 * notification appends to its own list and to trace, and WaitUntil pumps notifications until a
 * test's condition holds.
 */
#include "RecordingWindow.h"

#include <algorithm>
#include <string>
#include <thread>

#include "Classes.h"

namespace testsupport {

// The previous MainForm is taken in the initializer list, before the body replaces it.
RecordingWindow::RecordingWindow() : previousWindow_(MainForm)
{
    SetMainThreadToCurrent();
    MainForm = this;
    // Returning IDOK lets any code waiting on the box carry on as though OK were pressed.
    previousPresenter_ = Application->SetPresenter([this](const AnsiString& text, const AnsiString& caption, int flags) {
        messageBoxes.push_back({text, caption, flags});
        return IDOK;
    });
}

RecordingWindow::~RecordingWindow()
{
    // Windows must be destroyed in reverse order of creation for these restores to unwind
    // correctly.
    Application->SetPresenter(previousPresenter_);
    MainForm = previousWindow_;
}

void RecordingWindow::Log(const AnsiString& text)
{
    lines.push_back(text);
    trace.push_back(text);
}

void RecordingWindow::LogEmptyLine()
{
    // Recorded exactly as Log(""), so the records do not tell the two apart.
    Log("");
}

void RecordingWindow::OnComCallback(int option, TCmdParams* job)
{
    if (job == nullptr) {
        statuses.push_back(option);
        trace.push_back("<status " + std::to_string(option) + ">");
        return;
    }
    Completion done;
    done.option = option;
    done.job = job;
    done.kind = job->Kind;
    done.command = job->Command;
    done.connected = job->Connected;
    done.startLine = job->StartLine;
    done.replyCount = job->ReplyCount;
    // Clamped so a negative or oversized count never reads outside Reply; a ReplyCount of -1
    // copies no bytes while replyCount keeps -1.
    const int count = std::clamp(job->ReplyCount, 0, ReplySize);
    done.reply.assign(job->Reply, job->Reply + count);
    done.commandText = job->CommandText;
    done.errorText = job->ErrorText;
    done.uploadDone = job->UploadDone;
    done.uploadedBytes = job->UploadedBytes;
    done.uploadResult = job->UploadResult;
    completions.push_back(done);
    trace.push_back("<done " + std::to_string(option) + ">");
    // The handler sees the stored copy and the live job.
    if (completionHandler_) completionHandler_(completions.back(), job);
}

void RecordingWindow::ClearZRPGrid()
{
    gridClears.push_back(gmZRPRW);
    trace.push_back("<clear 1>");
}

void RecordingWindow::ClearZRPROGrid()
{
    gridClears.push_back(gmZRPRO);
    trace.push_back("<clear 2>");
}

void RecordingWindow::ClearISOAGrid()
{
    gridClears.push_back(gmISOA);
    trace.push_back("<clear 3>");
}

void RecordingWindow::SetCompletionHandler(std::function<void(const Completion&, TCmdParams*)> handler)
{
    completionHandler_ = std::move(handler);
}

bool RecordingWindow::WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The predicate is tried before the deadline, so one that already holds succeeds even with a
    // zero deadline; when no notification ran, a 1 ms sleep keeps the loop from spinning.
    while (!predicate()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (!CheckSynchronize()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Leaves the completion handler and the installed presenter in place.
void RecordingWindow::Clear()
{
    lines.clear();
    statuses.clear();
    completions.clear();
    gridClears.clear();
    messageBoxes.clear();
    trace.clear();
}

}  // namespace testsupport
