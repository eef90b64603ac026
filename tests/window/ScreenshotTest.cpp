// Saves a picture of the window with each page in front, and one with the log pane shown, into
// the build folder's screenshots/, for a person to compare with the layout.
#include <filesystem>

#include "WindowFixture.h"
#include "testing/Screenshot.h"
#include "testing/UserActions.h"

TEST_F(WindowFixture, ScreenshotOfEachPage)
{
    OpenWindow();
    const std::filesystem::path folder = RFID_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const char* names[] = {"zrp-read-only", "zrp-read-write", "iso18000-6a", "about"};
    for (int page = 0; page < 4; ++page) {
        UserTurnPage(form->PageControl1, page);
        ProcessMessages();
        const auto file = folder / ("window-" + std::to_string(page + 1) + "-" + names[page] + ".png");
        EXPECT_TRUE(SaveScreenshot(form.get(), file.string())) << file;
    }
    form->Image3DblClick(nullptr);
    ProcessMessages();
    EXPECT_TRUE(SaveScreenshot(form.get(), (folder / "window-5-log-shown.png").string()));
}
