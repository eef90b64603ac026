/*
 * Runs a program for a test in a child process and ends it on request. The constructor builds the
 * environment and argument arrays and opens the output file, then forks; the child redirects its
 * output, changes folder and execs. WaitForExit polls waitpid and stores the status, so later
 * calls and Stop see it. Stop sends SIGTERM and, if five seconds pass, SIGKILL; the destructor
 * calls Stop, so the child is reaped when the object goes. RunAndRead runs a shell command through
 * popen and returns all of its stdout.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

int StatusOf(int raw)
{
    // Signals map above 128: a child ended by SIGKILL (9) gives 137.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                           const std::string& folder, const std::string& outputFile, int keepFd)
{
    // Everything the child needs is made before the fork: after it only exec-safe calls run.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // A given variable overrides an inherited one of the same name.
    for (const auto& [name, value] : environment) variables[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : variables) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : envText) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& arg : args) argp.push_back(arg.data());
    argp.push_back(nullptr);
    // Close-on-exec keeps this descriptor from the program, while the dup2 copies made in the
    // child do not carry the flag. If the open fails, output stays -1 and the child writes to the
    // test's output.
    const int output = outputFile.empty() ? -1 : open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);  // passed on across exec
        // 126 and 127 tell a failed chdir from a failed execve in the exit status.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    if (output >= 0) close(output);
}

ChildProcess::~ChildProcess()
{
    Stop();
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = StatusOf(raw);
        } else if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return status_;
}

void ChildProcess::Stop()
{
    // Nothing to do if the child never started or has already been reaped.
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        WaitForExit(std::chrono::seconds(5));
    }
}

std::optional<std::string> RunAndRead(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // A nonzero status from pclose, such as the command's own failure, gives nothing even when
    // output came.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}
