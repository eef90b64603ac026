// The window's life: construction, the port search, the first showing with the engine's start,
// connecting on the user's choice of a port, and closing with the engine's stop.
#include <exception>
#include <memory>
#include <vector>

#include "Win32.h"
#include "main.h"

TCmdParams CmdParams;

namespace {

// Engines that a window has stopped. The window never destroys its engine; it lives until the
// process ends, and is released only then, with the program's other static objects.
std::vector<std::unique_ptr<TCom>>& StoppedEngines()
{
    static std::vector<std::unique_ptr<TCom>> engines;
    return engines;
}

}  // namespace

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner)
{
    MainForm = this;
    BuildLayout();
    ZRPConfigFile = "zrp.cfg";
    ISOAConfigFile = "isoa.cfg";
    FirstShow = 1;
    Running = 0;
    PortOpen = 0;
    // The template as the program starts with it: every field zero and an empty script list.
    // One window is made per run; tests make several, each from a clean template.
    CmdParams = TCmdParams{};
}

TMainForm::~TMainForm()
{
    // A window destroyed without closing (an exception during start-up) must not leave the
    // engine reporting to it.
    if (Com != nullptr) {
        Com->Stop();
        StoppedEngines().emplace_back(Com);
        Com = nullptr;
    }
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::FormCreate(TObject*)
{
    ScanComPorts();
}

void TMainForm::ScanComPorts()
{
    for (int n = 1; n <= 255; ++n) {
        const AnsiString device = "\\\\.\\COM" + IntToStr(n);
        Log("Trying : " + device);
        HANDLE port = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (port == INVALID_HANDLE_VALUE) continue;
        CloseHandle(port);
        ComboBox1->Items->Add("COM" + IntToStr(n));
    }
    if (ComboBox1->Items->Count() > 0) {
        ComboBox1->ItemIndex = 0;  // set by code: no connect follows
    } else {
        Log("Error: Cannot open any COM port.");
    }
}

void TMainForm::FormShow(TObject*)
{
    if (FirstShow != 1) return;
    FirstShow = 0;
    InitCmdParams(&CmdParams);
    Log("Start");
    Log("PLEASE, SELECT THE COMMUNICATION PORT.");
    const struct {
        TStringGrid* grid;
        const char* column1;
    } grids[] = {{ZRPGrid, "Data Value"}, {ZRPROGrid, "UID"}, {ISOAGrid, "Data Value"}};
    for (const auto& g : grids) {
        g.grid->ColWidths[0] = 20;
        g.grid->ColWidths[1] = 315;
        g.grid->Cells[0][0] = "I/Q";
        g.grid->Cells[1][0] = g.column1;
    }
    DisableBlockButtons();
    FitWidthToLogPane();
    try {
        Com = new TCom(false);
    } catch (const std::exception&) {  // no memory, or the system refused the thread
        Log("Internal error: cannot create thread");
    }
}

void TMainForm::ComboBox1Change(TObject*)
{
    CmdParams.BootPortSettings = "38400,N,8,1";
    CmdParams.AppPortSettings = "38400,N,8,1";
    CmdParams.PortName = ComboBox1->Text();
    PostJobWithCallback(jkConnect, coPortOpened);
}

void TMainForm::OnPortOpened(TCmdParams& job)
{
    PortOpen = job.Connected;
    if (PortOpen == 1) {
        ShowStatusOk();
    } else {
        ShowStatusError();
    }
}

void TMainForm::FormClose(TObject*, TCloseAction&)
{
    if (Com == nullptr) return;
    if (PortOpen == 1) {
        CmdParams.Command = ccGeneralCommand;
        CmdParams.CommandText = "70 06 00";
        PostCommand(jkCommand);
    }
    Com->Stop();
    StoppedEngines().emplace_back(Com);
    Com = nullptr;
}

void TMainForm::FormKeyPress(TObject*, char& Key)
{
    if (Key == 27) Close();
}

void TMainForm::Button32Click(TObject*)
{
    Close();
}
