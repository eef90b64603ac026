// A program started by a test, ended by the test through its process id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts argv[0] (a path) with the test's environment plus `environment`, in `folder`
    // (empty: the test's folder), its output appended to `outputFile` (empty: the test's).
    // Throws std::runtime_error when it cannot start.
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                 const std::string& folder = "", const std::string& outputFile = "", int keepFd = -1);
    ~ChildProcess();  // Stop()
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits for the program to end; its exit status (or 128 + signal), nothing after the time.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // Ends it (SIGTERM, then SIGKILL after a grace time) unless it has ended; reaps it.
    void Stop();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a shell command and returns what it wrote to stdout; nothing when it failed.
std::optional<std::string> RunAndRead(const std::string& command);
