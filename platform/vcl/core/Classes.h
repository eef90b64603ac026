// String lists and the worker-thread class.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "SysUtils.h"

// Raised when a string list is indexed outside its lines.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

class TStringList {
public:
    // Replaces the lines with the file's, split at CR, LF and CR LF (a final line break makes
    // no extra empty line; every other byte is kept). Raises EFOpenError, leaving the lines
    // as they were, when the file cannot be opened or read.
    void LoadFromFile(const AnsiString& fileName);
    int Add(const AnsiString& line);
    void Clear();
    int Count() const;
    // Index of the first line equal to text without regard to (ASCII) case, -1 when none.
    int IndexOf(const AnsiString& text) const;
    // Raise EStringListError "List index out of bounds (<index>)" outside 0 .. Count()-1.
    AnsiString& operator[](int index);
    const AnsiString& operator[](int index) const;
    const std::vector<AnsiString>& Lines() const { return lines_; }

private:
    std::vector<AnsiString> lines_;
};

// A thread with the class library's life cycle: Execute runs on the new thread; Synchronize
// hands a call to the main thread and blocks until it has run there.
//
// C++ has no hook that runs after the most derived constructor, so the thread is started by
// Start(). A class derived from TThread that is created with createSuspended = false calls
// Start() as the last statement of its own constructor (only the most derived class does so);
// one created suspended is started by its owner calling Start().
//
// The base destructor runs after the derived object is gone, while the thread may still be
// calling its Execute, so a derived class ends the thread in its own destructor (Terminate,
// then WaitFor). The base destructor then only joins the ended thread; for a thread still
// running it terminates and waits too, which is safe only once Execute has begun and touches
// no member of the derived class.
class TThread {
public:
    explicit TThread(bool createSuspended);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();           // starts the thread; raises Exception when it was started before
    void Terminate();       // requests the end; Execute polls Terminated()
    bool Terminated() const;
    // Waits for Execute to end; returns at once for a thread never started. On the main
    // thread it keeps running pending Synchronize calls meanwhile, so a worker that
    // synchronizes cannot deadlock the wait. Raises Exception when called on the thread itself.
    void WaitFor();
    bool Finished() const;
    // The exception that escaped Execute (the thread then finished), null when none did.
    // Valid once Finished() is true.
    std::exception_ptr FatalException() const;

protected:
    virtual void Execute() = 0;
    // On the main thread the call runs at once; elsewhere it is queued for the main thread
    // and the caller blocks until it has run. An exception that the call raises on the main
    // thread is raised again here, in the caller's thread.
    void Synchronize(const std::function<void()>& call);

private:
    void Run();

    struct State;
    std::unique_ptr<State> state_;
};

// Runs the Synchronize calls that are pending, in the order they were made; the main thread
// calls it from its event loop. With a time-out it first waits up to that many milliseconds
// for a call when none is pending (without polling). Returns true when at least one call ran.
// Raises Exception when called on another thread.
bool CheckSynchronize(int timeoutMs = 0);
// The main thread is the thread that started the program, or the last one to call this.
void SetMainThreadToCurrent();
bool IsMainThread();
// Called (on the worker's thread) whenever a Synchronize call becomes pending, so a GUI
// toolkit can wake its event loop and call CheckSynchronize. The hook must not raise.
void SetWakeMainThreadHook(std::function<void()> hook);
