// Start-up against simulated boards: the port search, connecting on the user's choice, and
// closing with and without a connected reader.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "SimulatedBoard.h"
#include "WindowFixture.h"
#include "Win32.h"
#include "testing/UserActions.h"

using namespace std::chrono_literals;
using boardsim::Bytes;
using boardsim::Fault;
using boardsim::SimulatedBoard;

namespace {

// The bytes of the frames a board received, one frame after another.
std::vector<Bytes> FramesOf(const SimulatedBoard& board)
{
    std::vector<Bytes> frames;
    for (const auto& frame : board.ReceivedFrames()) frames.push_back(frame.bytes);
    return frames;
}

}  // namespace

// COM3 and COM7 lead to two boards; COM5 leads to a port that another program holds.
class StartupAndConnectTest : public WindowFixture {
protected:
    StartupAndConnectTest()
    {
        ports.Link(3, board3.DevicePath());
        ports.Link(5, heldBoard.DevicePath());
        ports.Link(7, board7.DevicePath());
        heldPort = CreateFileA("\\\\.\\COM5", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    ~StartupAndConnectTest() override
    {
        CloseWindow();
        if (heldPort != INVALID_HANDLE_VALUE) CloseHandle(heldPort);
    }

    // The user picks COM7; returns once the connect's outcome shows on the Status lamp.
    void ConnectCom7()
    {
        UserChoose(form->ComboBox1, 1);
        ASSERT_TRUE(WaitUntil([&] {
            const AnsiString status = form->Label1->Caption();
            return status == "        O.K." || status == "   E R R O R";
        }));
    }

    SimulatedBoard board3;
    SimulatedBoard board7;
    SimulatedBoard heldBoard;
    HANDLE heldPort = INVALID_HANDLE_VALUE;
};

TEST_F(StartupAndConnectTest, ListsTheFreePortsSelectsTheFirstAndSendsNothing)
{
    ASSERT_NE(heldPort, INVALID_HANDLE_VALUE);
    OpenWindow();

    EXPECT_EQ(form->ComboBox1->Items->Text(), "COM3\nCOM7\n");
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(form->ComboBox1->Text(), "COM3");

    const auto texts = LogTexts();
    ASSERT_EQ(texts.size(), 257u);
    for (int n = 1; n <= 255; ++n) EXPECT_EQ(texts[n - 1], "Trying : \\\\.\\COM" + std::to_string(n));
    EXPECT_EQ(texts[255], "Start");
    EXPECT_EQ(texts[256], "PLEASE, SELECT THE COMMUNICATION PORT.");
    for (const AnsiString& line : LogLines()) EXPECT_TRUE(HasTimePrefix(line)) << line;

    EXPECT_FALSE(board3.WaitForBytes(1, 500ms));
    EXPECT_FALSE(board7.WaitForBytes(1, 0ms));
    EXPECT_EQ(form->PortOpen, 0);
    EXPECT_EQ(form->Label1->Caption(), "       IDLE");
}

TEST_F(StartupAndConnectTest, NoPortOpensGivesAnEmptyBoxAndTheErrorLine)
{
    PortFolder noPorts;  // replaces the folder above while it lives
    OpenWindow();

    EXPECT_EQ(form->ComboBox1->Items->Count(), 0);
    const auto texts = LogTexts();
    ASSERT_EQ(texts.size(), 258u);
    EXPECT_EQ(texts[254], "Trying : \\\\.\\COM255");
    EXPECT_EQ(texts[255], "Error: Cannot open any COM port.");
    EXPECT_EQ(texts[256], "Start");
}

TEST_F(StartupAndConnectTest, ALaterShowingRepeatsNothing)
{
    OpenWindow();
    TCom* engine = form->Com;
    const int lines = form->Memo1->Lines->Count();
    CmdParams.UID = "123456789012";
    form->Hide();
    form->Show();
    EXPECT_EQ(form->Com, engine);
    EXPECT_EQ(form->Memo1->Lines->Count(), lines);
    EXPECT_EQ(CmdParams.UID, "123456789012");
}

TEST_F(StartupAndConnectTest, PickingAPortConnectsToItsReader)
{
    OpenWindow();
    ConnectCom7();

    EXPECT_EQ(form->Label1->Caption(), "        O.K.");
    EXPECT_EQ(form->Label1->Color(), clLime);
    EXPECT_EQ(form->PortOpen, 1);
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Skipping bootloader (if any)", "|06 |", "Reader Version",
                                             "Sent: |02 03 FD FE 03|", "Reader connected."}));
    ASSERT_FALSE(FramesOf(board7).empty());
    EXPECT_EQ(FramesOf(board7).back(), (Bytes{0x02, 0x03, 0xFD, 0xFE, 0x03}));
    EXPECT_FALSE(board3.WaitForBytes(1, 0ms));
}

TEST_F(StartupAndConnectTest, ASilentBoardGivesTheErrorLamp)
{
    board7.AddFault(Fault::Silent().Always());
    OpenWindow();
    ConnectCom7();

    EXPECT_EQ(form->Label1->Caption(), "   E R R O R");
    EXPECT_EQ(form->Label1->Color(), clRed);
    EXPECT_EQ(form->Shape1->Brush->Color(), clRed);
    EXPECT_EQ(form->PortOpen, 0);
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Reader Version", "Error: Could not connect to the reader."}));
}

// Each choice connects anew, also a choice of the port already connected; the lamp and
// PortOpen follow the last outcome.
TEST_F(StartupAndConnectTest, EveryChoiceOfAPortConnectsAgain)
{
    OpenWindow();
    ConnectCom7();
    ASSERT_EQ(form->PortOpen, 1);
    const auto count = [&](const AnsiString& text) {
        const auto texts = LogTexts();
        return std::count(texts.begin(), texts.end(), text);
    };

    board7.AddFault(Fault::Silent().Always());
    // The log line comes before the connect's completion; the completion sets PortOpen and
    // the lamp, so the test waits for those.
    UserChoose(form->ComboBox1, 1);  // COM7 again
    ASSERT_TRUE(WaitUntil([&] { return form->PortOpen == 0 && form->Label1->Caption() == "   E R R O R"; }));
    EXPECT_EQ(count("Error: Could not connect to the reader."), 1);

    UserChoose(form->ComboBox1, 0);  // COM3
    ASSERT_TRUE(WaitUntil([&] { return form->PortOpen == 1 && form->Label1->Caption() == "        O.K."; }));
    EXPECT_EQ(count("Reader connected."), 2);
    ASSERT_FALSE(FramesOf(board3).empty());
    EXPECT_EQ(FramesOf(board3).back(), (Bytes{0x02, 0x03, 0xFD, 0xFE, 0x03}));
}

TEST_F(StartupAndConnectTest, FlushSendsTheFlushCommandToTheConnectedReader)
{
    OpenWindow();
    ConnectCom7();
    board7.ClearRecord();
    form->Label1->Caption = "";

    UserClick(form->Button7);

    ASSERT_TRUE(WaitUntil([&] { return form->Label1->Caption() == "        O.K."; }));
    EXPECT_EQ(FramesOf(board7), (std::vector<Bytes>{{0x02, 0x03, 0x74, 0x77, 0x03}}));
}

TEST_F(StartupAndConnectTest, ClosingWhileConnectedSendsTheClosingCommandBeforeTheEngineEnds)
{
    OpenWindow();
    ConnectCom7();
    ASSERT_EQ(form->PortOpen, 1);
    board7.ClearRecord();

    form->Close();  // returns once the engine's thread has ended

    EXPECT_EQ(form->Com, nullptr);
    EXPECT_EQ(FramesOf(board7), (std::vector<Bytes>{{0x02, 0x05, 0x70, 0x06, 0x00, 0x73, 0x03}}));
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Sent: |02 05 70 06 00 73 03|"}));
}

TEST_F(StartupAndConnectTest, ClosingAfterAFailedConnectSendsNothing)
{
    board7.AddFault(Fault::Silent().Always());
    OpenWindow();
    ConnectCom7();
    board7.ClearRecord();

    form->Close();

    EXPECT_EQ(form->Com, nullptr);
    EXPECT_FALSE(board7.WaitForBytes(1, 300ms));
}

TEST_F(StartupAndConnectTest, ClosingUnconnectedSendsNothing)
{
    OpenWindow();
    form->Close();

    EXPECT_EQ(form->Com, nullptr);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(board3.WaitForBytes(1, 300ms));
    EXPECT_FALSE(board7.WaitForBytes(1, 0ms));
}

// The read-only page's scan chains its sections: each completion handler posts the next section
// from inside the engine's completion call. The Process lamp turns to Reading only in the
// handler of "INVENTORY_RO", which runs after "CONFIGURE_RO"'s handler has posted it.
TEST_F(StartupAndConnectTest, ACompletionHandlerPostsTheNextJobFromInside)
{
    namespace fs = std::filesystem;
    const fs::path workFolder = fs::path(ports.Path()) / "work";
    fs::create_directory(workFolder);
    fs::copy_file(fs::path(RFID_EXAMPLES_DIR) / "zrp.cfg", workFolder / "zrp.cfg");
    struct InFolder {
        fs::path previous = fs::current_path();
        explicit InFolder(const fs::path& folder) { fs::current_path(folder); }
        ~InFolder() { fs::current_path(previous); }
    } inWorkFolder(workFolder);

    OpenWindow();
    ConnectCom7();
    UserClick(form->ZRPROButton);
    EXPECT_TRUE(WaitUntil([&] { return form->Label2->Caption() == "    Reading"; }));
    EXPECT_EQ(form->Running, 1);
    UserClick(form->ZRPROButton);  // stop
    EXPECT_EQ(form->Running, 0);
}
