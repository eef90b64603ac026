// String lists and the worker-thread class.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "SysUtils.h"

class TStringList {
public:
    // Replaces the lines with the file's, split at CR, LF and CR LF; raises EFOpenError
    // when the file cannot be read.
    void LoadFromFile(const AnsiString& fileName);
    int Add(const AnsiString& line);
    void Clear();
    int Count() const;
    // Index of the first line equal to text without regard to case, -1 when none.
    int IndexOf(const AnsiString& text) const;
    AnsiString& operator[](int index);
    const AnsiString& operator[](int index) const;
    const std::vector<AnsiString>& Lines() const { return lines_; }

private:
    std::vector<AnsiString> lines_;
};

// A thread with the class library's life cycle: Execute runs on the new thread; Synchronize
// hands a call to the main thread and blocks until it has run there.
class TThread {
public:
    explicit TThread(bool createSuspended);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();           // starts a thread created suspended
    void Terminate();       // requests the end; Execute polls Terminated()
    bool Terminated() const;
    // Waits for Execute to end. On the main thread it keeps running pending Synchronize
    // calls meanwhile, so a worker that synchronizes cannot deadlock the wait.
    void WaitFor();
    bool Finished() const;

protected:
    virtual void Execute() = 0;
    // On the main thread the call runs at once; elsewhere it is queued for the main thread
    // and the caller blocks until it has run.
    void Synchronize(const std::function<void()>& call);

private:
    struct State;
    std::unique_ptr<State> state_;
    friend struct ThreadRunner;
};

// Runs the Synchronize calls that are pending; the main thread calls it from its event loop.
// Returns true when at least one call ran.
bool CheckSynchronize();
// The main thread is the thread that first used this library (or that calls this).
void SetMainThreadToCurrent();
bool IsMainThread();
// Called (on the worker's thread) whenever a Synchronize call becomes pending, so a GUI
// toolkit can wake its event loop and call CheckSynchronize.
void SetWakeMainThreadHook(std::function<void()> hook);
