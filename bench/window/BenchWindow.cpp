/*
 * Builds the main window that the window benchmarks share, once per process, on first use, and
 * never deletes it. Before building it, it points the port folder at an empty temporary folder, so
 * the start-up search finds no port. It keeps the resident size taken just after the first round
 * of events. Log lines go into the pane in batches, each batch followed by one round of events.
 */
#include "BenchWindow.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Win32.h"

namespace {

long startupResidentKiB = 0;

}  // namespace

TMainForm& Window()
{
    static TMainForm* form = [] {
        const std::filesystem::path noPorts = std::filesystem::temp_directory_path() / "rfid-bench-no-ports";
        std::filesystem::create_directories(noPorts);
        // The variable is set before the window is made, so the window's start-up port search
        // already sees the empty folder.
        setenv(COM_PORT_DIR_VARIABLE, noPorts.c_str(), 1);
        SetMainThreadToCurrent();
        auto* f = new TMainForm(nullptr);
        f->DoCreate();
        f->Show();
        ProcessMessages();
        startupResidentKiB = ResidentKiB();
        return f;
    }();
    return *form;
}

const AnsiString EngineLine = "Received: <02 17 18 00 01 04 00 00 00 00 00 00 00 00 00 00 00 03 00 0E 00 >";

void AppendToLog(TMainForm& form, long lines, int linesPerBatch)
{
    for (long added = 0; added < lines;) {
        const long batch = std::min<long>(linesPerBatch, lines - added);
        for (long i = 0; i < batch; ++i) form.Log(EngineLine);
        added += batch;
        form.Memo1->Lines->Get(form.Memo1->Lines->Count() - 1);  // the batch goes in now
        ProcessMessages();
    }
}

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // The second field of statm counts resident pages, so with 4096-byte pages 1000 pages give
    // 4000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long StartupResidentKiB()
{
    // Calling Window first ensures the start-up figure has been taken.
    Window();
    return startupResidentKiB;
}
