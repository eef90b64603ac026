// rfid-boardsim: a simulated reader board on a pseudo-terminal, linked as FOLDER/comN so that
// the application (with RFID_COM_PORT_DIR=FOLDER) finds it as COMN.
#include "SimulatedBoard.h"
#include "TagList.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// Printed to standard error whenever ParseOptions fails, and the program then exits with status 2.
const char* const usage =
    "usage: rfid-boardsim --com N --dir FOLDER [--tags LIST] [--pace] [--bootloader]\n"
    "  --com N        the COM number the application will see (1 to 255)\n"
    "  --dir FOLDER   folder of comN links; point RFID_COM_PORT_DIR at it\n"
    "  --tags LIST    tags in the field: zrp:<12 hex>[:Q] and isoa:<10 hex>[:Q], comma-separated,\n"
    "                 or none (default: three ZRP and two ISO 18000-6A tags)\n"
    "  --pace         send replies at the pace of 38400 baud\n"
    "  --bootloader   start in the bootloader instead of the application firmware\n";

// Filled by ParseOptions; tags start as the default list, and a --tags option replaces that list
// whole.
struct Options {
    int com = 0;
    std::string dir;
    boardsim::TagList tags = boardsim::DefaultTags();
    bool pace = false;
    bool bootloader = false;
};

// An option that needs a value takes the next argument only when one exists; otherwise it falls to
// the final branch and the whole command line is rejected, as is any unknown word. A repeated
// option keeps its last value.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--com" && hasValue) {
            // atoi gives 0 for text that is not a number, which the range check at the end
            // rejects; "12x" still reads as 12.
            options.com = std::atoi(argv[++i]);
        } else if (arg == "--dir" && hasValue) {
            options.dir = argv[++i];
        } else if (arg == "--tags" && hasValue) {
            const auto tags = boardsim::ParseTagList(argv[++i]);
            if (!tags) return false;
            options.tags = *tags;
        } else if (arg == "--pace") {
            options.pace = true;
        } else if (arg == "--bootloader") {
            options.bootloader = true;
        } else {
            return false;
        }
    }
    return options.com >= 1 && options.com <= 255 && !options.dir.empty();
}

// Two uppercase digits per byte, so {0x0A, 0xFF} gives "0AFF"; the three chars of digits leave
// room for the terminator.
std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << usage;
        return 2;
    }
    // SIGINT and SIGTERM are taken by sigwait below; the board's thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    namespace fs = std::filesystem;
    std::error_code error;
    // Errors here are not reported; a folder that cannot be made shows up as the failure of
    // create_symlink below.
    fs::create_directories(options.dir, error);
    const fs::path link = fs::path(options.dir) / ("com" + std::to_string(options.com));
    // Only an old link is cleared; a file or folder already named comN stays, and creating the
    // link then fails with exit status 1.
    if (fs::is_symlink(fs::symlink_status(link))) fs::remove(link, error);

    boardsim::SimulatedBoard board;
    for (const boardsim::ZrpTag& tag : options.tags.zrp) board.AddZrpTag(tag);
    for (const boardsim::IsoATag& tag : options.tags.isoa) board.AddIsoATag(tag);
    board.SetPaced(options.pace);
    board.SetBootloaderMode(options.bootloader);

    fs::create_symlink(board.DevicePath(), link, error);
    if (error) {
        std::cerr << "rfid-boardsim: cannot link " << link << ": " << error.message() << "\n";
        return 1;
    }
    std::cout << "Simulated board on " << board.DevicePath() << ", linked as " << link.string() << " (COM" << options.com
              << ")\n";
    // Made absolute, so the printed value works from any working directory.
    std::cout << "Run the application with RFID_COM_PORT_DIR=" << fs::absolute(options.dir).string() << "\n";
    for (const boardsim::ZrpTag& tag : options.tags.zrp)
        std::cout << "  ZRP tag " << Hex(tag.uid.data(), tag.uid.size()) << (tag.channel == boardsim::Channel::Q ? " (Q)" : " (I)") << "\n";
    for (const boardsim::IsoATag& tag : options.tags.isoa)
        std::cout << "  ISO 18000-6A tag " << Hex(tag.uid.data(), tag.uid.size())
                  << (tag.channel == boardsim::Channel::Q ? " (Q)" : " (I)") << "\n";
    std::cout << "Serving until Ctrl+C." << std::endl;

    int signal = 0;
    // Blocks until Ctrl+C or SIGTERM; the board is stopped before its link is removed, and a
    // failed removal is not reported.
    sigwait(&stopSignals, &signal);
    board.Stop();
    fs::remove(link, error);
    std::cout << "Stopped." << std::endl;
    return 0;
}
