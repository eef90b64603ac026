// A recording stand-in for the window the engine reports to. While it lives it is MainForm,
// the current thread is the main (GUI) thread, and message boxes are recorded instead of shown.
// Every engine notification runs on the main thread, so tests read the records there, between
// calls to WaitUntil, without locks.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "AppCore.h"
#include "ComWindow.h"

namespace testsupport {

// What a completion handed over, copied at the moment of the call.
struct Completion {
    int option = 0;
    TCmdParams* job = nullptr;  // valid only during the call
    std::int8_t kind = 0;
    std::int8_t command = 0;
    std::int8_t connected = 0;
    std::int32_t startLine = 0;
    std::int32_t replyCount = 0;
    std::vector<std::uint8_t> reply;  // the first replyCount bytes
    AnsiString commandText;
    AnsiString errorText;
    std::int32_t uploadDone = 0;
    std::int32_t uploadedBytes = 0;
    std::int8_t uploadResult = 0;
};

struct MessageBoxCall {
    AnsiString text;
    AnsiString caption;
    int flags = 0;
};

class RecordingWindow : public TComWindow {
public:
    RecordingWindow();
    ~RecordingWindow() override;
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    void Log(const AnsiString& text) override;
    void LogEmptyLine() override;
    void OnComCallback(int option, TCmdParams* job) override;
    void ClearZRPGrid() override;
    void ClearZRPROGrid() override;
    void ClearISOAGrid() override;

    // Runs after each completion is recorded, inside the engine's notification: it may read
    // and write the job and post further jobs.
    void SetCompletionHandler(std::function<void(const Completion&, TCmdParams* job)> handler);

    // Runs pending engine notifications until the predicate holds; false after the deadline.
    bool WaitUntil(const std::function<bool()>& predicate,
                   std::chrono::milliseconds deadline = std::chrono::seconds(20));

    // Log lines in order, without time; "" stands for an empty line.
    std::vector<AnsiString> lines;
    // Status options (2 processing, 3 success, 4 error) in order.
    std::vector<int> statuses;
    std::vector<Completion> completions;
    // Grid clears in order: 1 ZRP read/write, 2 ZRP read-only, 3 ISO 18000-6A.
    std::vector<int> gridClears;
    std::vector<MessageBoxCall> messageBoxes;
    // Everything in order: log lines as they are, "<status N>", "<done N>", "<clear N>".
    std::vector<AnsiString> trace;

    void Clear();

private:
    TComWindow* previousWindow_;
    TModalPresenter previousPresenter_;
    std::function<void(const Completion&, TCmdParams*)> completionHandler_;
};

}  // namespace testsupport
