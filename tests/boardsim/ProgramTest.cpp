// The program rfid-boardsim as a person runs it: link, serve, stop on SIGTERM, unlink.
#include "PortClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn passes this, the test's own environment, to the program.
extern char** environ;

namespace boardsim {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Reads the program's output until `marker` appears or the time-out passes.
std::string ReadUntil(int fd, const std::string& marker, std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = Clock::now() + timeout;
    // Polls 100 ms at a time, so the deadline is checked even while the program writes nothing; a
    // read of 0 means the program closed its output, and the wait ends.
    while (text.find(marker) == std::string::npos && Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Calls waitpid without blocking every 10 ms; true once the child is reaped, with its raw status
// in status.
bool Exited(pid_t pid, int& status, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(BoardProgram, ServesThroughItsLinkUntilTerminated) {
    // mkdtemp replaces the XXXXXX in place, so afterwards the array holds the folder's name.
    char folderTemplate[] = "/tmp/rfid-boardsim-test-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its stdout into the pipe and does not keep the read end.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = BOARDSIM_PROGRAM;
    std::vector<std::string> args{program, "--com", "9", "--dir", folder, "--tags", "zrp:0123456789AB"};
    std::vector<char*> argv;
    // argv points into args, which must outlive posix_spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so reads see end of file once the program has ended.
    close(out[1]);

    // The output is read up to the serving line, by which time the link should exist.
    const std::string banner = ReadUntil(out[0], "Serving until Ctrl+C.", 10s);
    EXPECT_NE(banner.find("ZRP tag 0123456789AB"), std::string::npos) << banner;
    const std::string link = folder + "/com9";
    if (fs::is_symlink(link)) {
        test::PortClient port(link);
        EXPECT_EQ(port.Exchange(Bytes{0x02, 0x03, 0xFD, 0xFE, 0x03}, 10).size(), 10u);
    } else {
        ADD_FAILURE() << "no link " << link;
    }

    // SIGTERM is the program's normal stop: it must exit with 0 and remove its link.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_TRUE(Exited(pid, status, 10s));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // symlink_status looks at the link itself, so a dangling link left behind would still count.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    close(out[0]);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace boardsim
