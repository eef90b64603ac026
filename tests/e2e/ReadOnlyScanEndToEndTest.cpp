// The whole program as a user runs it: started on a virtual X display against the simulated
// board in a working folder with the example scripts, driven by real X input events (xdotool):
// pick the port, run the read-only scan, stop it, look at every page, quit. Then the frames that
// the board received are checked, and a screenshot of each page is left in the build folder.
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ChildProcess.h"
#include "Commonroutines.h"
#include "SimulatedBoard.h"
#include "VirtualDisplay.h"
#include "WindowFixture.h"
#include "XwdImage.h"

using namespace std::chrono_literals;
using boardsim::Bytes;

namespace {

const char* const Title = "RFID VQ6170 Application Software";
constexpr int ComNumber = 3;

// The pages in the order the user looks at them after the scan.
constexpr int PageOrder[] = {1, 2, 3, 0};

// Where the user clicks, inside the window's client area.
struct Places {
    QPoint portBox;
    QPoint scanButton;
    QPoint quit;
    std::vector<QPoint> pageClicks[4];  // in PageOrder: scroll arrows as needed, then the tab
};

QPoint CentreIn(QWidget* window, QWidget* widget, const QRect& rect)
{
    return widget->mapTo(window, rect.center());
}

// The clicks that bring the page to the front from the page shown now; the tabs may not all fit
// in the bar, which then scrolls with two arrow buttons. The clicks are replayed on the measured
// form as they are found, so that the next page's clicks start from the same state.
std::vector<QPoint> TabClicks(QWidget* window, QTabBar* bar, int page)
{
    QToolButton* left = nullptr;
    QToolButton* right = nullptr;
    for (auto* arrow : bar->findChildren<QToolButton*>())
        (arrow->arrowType() == Qt::LeftArrow ? left : right) = arrow;
    std::vector<QPoint> clicks;
    for (int step = 0; step < 8; ++step) {
        const QRect tab = bar->tabRect(page);
        const bool scrolls = left != nullptr && left->isVisible();
        const int visibleEnd = scrolls ? left->x() : bar->width();
        QToolButton* arrow = !scrolls ? nullptr : tab.left() < 0 ? left : tab.right() >= visibleEnd ? right : nullptr;
        if (arrow == nullptr) break;
        clicks.push_back(CentreIn(window, arrow, arrow->rect()));
        arrow->click();
    }
    clicks.push_back(CentreIn(window, bar, bar->tabRect(page)));
    bar->setCurrentIndex(page);
    return clicks;
}

// Measured on the same form made in this process (offscreen): the layout is the program's own,
// so the places need no knowledge of the style's tab height or of the fonts.
Places MeasurePlaces()
{
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == Title) window = top;
    if (window == nullptr) throw std::runtime_error("no window to measure");
    Places places;
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        if (button->text() == "Start") places.scanButton = CentreIn(window, button, button->rect());
        if (button->text() == "Quit") places.quit = CentreIn(window, button, button->rect());
    }
    for (auto* box : window->findChildren<QComboBox*>())
        if (box->isVisible()) places.portBox = CentreIn(window, box, box->rect());  // the only one shown
    auto* tabBar = window->findChild<QTabBar*>();
    for (std::size_t i = 0; i < std::size(PageOrder); ++i) places.pageClicks[i] = TabClicks(window, tabBar, PageOrder[i]);
    return places;
}

// TYPE and payload of each frame the board received, as hexadecimal byte text ("70 06 00").
std::vector<AnsiString> Commands(const boardsim::SimulatedBoard& board)
{
    std::vector<AnsiString> commands;
    for (const auto& frame : board.ReceivedFrames())
        if (frame.bytes.size() >= 4) commands.push_back(HexByteText(frame.bytes.data() + 2, int(frame.bytes.size()) - 4));
    return commands;
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class ReadOnlyScanEndToEnd : public WindowFixture {
protected:
    ReadOnlyScanEndToEnd()
    {
        std::filesystem::create_directories(RFID_SCREENSHOT_DIR);
        std::string pattern = (std::filesystem::temp_directory_path() / "rfid-e2e-XXXXXX").string();
        workFolder_ = mkdtemp(pattern.data());
        for (const char* script : {"zrp.cfg", "isoa.cfg"})
            std::filesystem::copy_file(std::filesystem::path(RFID_EXAMPLES_DIR) / script, workFolder_ / script);
        ports.Link(ComNumber, board.DevicePath());
    }
    ~ReadOnlyScanEndToEnd() override
    {
        program.reset();
        display.reset();
        std::filesystem::remove_all(workFolder_);
    }

    void StartProgram()
    {
        display = std::make_unique<VirtualDisplay>(1024, 768);
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{RFID_PROGRAM},
            std::map<std::string, std::string>{{"DISPLAY", display->Name()},
                                               {"QT_QPA_PLATFORM", "xcb"},
                                               {COM_PORT_DIR_VARIABLE, ports.Path()}},
            workFolder_.string(), std::string(RFID_SCREENSHOT_DIR) + "/program-output.txt");
        ASSERT_TRUE(Eventually([&] {
            const auto found = Xdo("search --onlyvisible --name '^" + std::string(Title) + "$'");
            if (found && !found->empty()) windowId = found->substr(0, found->find('\n'));
            return !windowId.empty();
        })) << "the window did not appear";
    }

    std::optional<std::string> Xdo(const std::string& arguments) const
    {
        return RunAndRead("DISPLAY=" + display->Name() + " xdotool " + arguments + " 2>/dev/null");
    }
    void ClickAt(QPoint place) const
    {
        ASSERT_TRUE(Xdo("mousemove --window " + windowId + " " + std::to_string(place.x()) + " " +
                        std::to_string(place.y()) + " click 1"));
    }
    // The X windows shown; a combo box's open list is one of its own.
    std::size_t VisibleWindows() const
    {
        const auto found = Xdo("search --onlyvisible --name ''");
        return found ? static_cast<std::size_t>(std::count(found->begin(), found->end(), '\n')) : 0;
    }
    void Screenshot(const std::string& name) const
    {
        std::this_thread::sleep_for(300ms);  // lets the window repaint after the click
        EXPECT_TRUE(SaveXScreenshot(display->Name(), windowId, std::string(RFID_SCREENSHOT_DIR) + "/" + name))
            << name;
    }
    std::size_t Count(const AnsiString& command) const
    {
        const auto all = Commands(board);
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), command));
    }

    boardsim::SimulatedBoard board;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<ChildProcess> program;
    std::string windowId;

private:
    std::filesystem::path workFolder_;
};

}  // namespace

TEST_F(ReadOnlyScanEndToEnd, PickThePortScanStopLookAtEachPageQuit)
{
    board.AddZrpTag(boardsim::ZrpTag({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}));
    board.AddZrpTag(boardsim::ZrpTag({0x3A, 0x5F, 0x00, 0xC0, 0xFF, 0xEE}, boardsim::Channel::Q));
    OpenWindow();
    const Places places = MeasurePlaces();
    CloseWindow();
    form.reset();

    StartProgram();
    board.ClearRecord();

    // The port box lists COM3, already selected: the user opens it and takes it.
    const std::size_t windows = VisibleWindows();
    ClickAt(places.portBox);
    ASSERT_TRUE(Eventually([&] { return VisibleWindows() > windows; })) << "the list did not open";
    ASSERT_TRUE(Xdo("key Return"));
    ASSERT_TRUE(Eventually([&] { return Count("FD") >= 1; })) << "no connect";

    ClickAt(places.scanButton);
    ASSERT_TRUE(Eventually([&] { return Count("72") >= 12; })) << "no scan";
    Screenshot("e2e-page0-scanning.png");

    ClickAt(places.scanButton);  // now "Stop"
    ASSERT_TRUE(Eventually([&] {
        const auto all = Commands(board);
        const auto lastRead = std::find(all.rbegin(), all.rend(), "72");
        return std::find(all.rbegin(), lastRead, "70 08 00") != lastRead;
    })) << "no stop";
    const std::size_t reads = Count("72");

    const char* const pages[] = {"e2e-page0-stopped.png", "e2e-page1-zrp-rw.png", "e2e-page2-iso18000-6a.png",
                                 "e2e-page3-about.png"};
    for (std::size_t i = 0; i < std::size(PageOrder); ++i) {
        for (QPoint click : places.pageClicks[i]) ClickAt(click);
        Screenshot(pages[PageOrder[i]]);
    }
    EXPECT_EQ(Count("72"), reads) << "the scan went on after the stop";

    ClickAt(places.quit);
    const auto status = program->WaitForExit(30s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, 0);

    const auto commands = Commands(board);
    EXPECT_TRUE(ContainsInOrder(commands, {"FD",  // connect
                                           "70 06 00", "70 08 00",  // CONFIGURE_RO
                                           "70 00 01 40 00 18 60 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 06",
                                           "74",
                                           "70 06 01", "70 08 01", "72",  // INVENTORY_RO
                                           "72", "72"}));                  // READ ...
    // The stop section, then the closing command, and nothing else after the last read.
    const auto lastRead = std::find(commands.rbegin(), commands.rend(), "72").base();
    EXPECT_EQ(std::vector<AnsiString>(lastRead, commands.end()),
              (std::vector<AnsiString>{"70 06 00", "70 08 00", "70 06 00"}));
    EXPECT_EQ(board.ReceivedFrames().back().bytes, (Bytes{0x02, 0x05, 0x70, 0x06, 0x00, 0x73, 0x03}));
}
