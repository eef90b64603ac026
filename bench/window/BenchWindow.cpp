#include "BenchWindow.h"

#include <cstdlib>
#include <filesystem>

#include "Win32.h"

TMainForm& Window()
{
    static TMainForm* form = [] {
        const std::filesystem::path noPorts = std::filesystem::temp_directory_path() / "rfid-bench-no-ports";
        std::filesystem::create_directories(noPorts);
        setenv(COM_PORT_DIR_VARIABLE, noPorts.c_str(), 1);
        SetMainThreadToCurrent();
        auto* f = new TMainForm(nullptr);
        f->DoCreate();
        f->Show();
        return f;
    }();
    return *form;
}
