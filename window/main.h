// The application's one window: three tag pages and "About", the PWM panel, the port box, the
// lamps and the log pane. It owns the job template and the engine, posts jobs to the engine and
// serves the engine's notifications through the window interface the engine knows.
#pragma once

#include <cstdint>

#include "ComWindow.h"
#include "TCom.h"
#include "Vcl.h"

class TMainForm : public TForm, public TComWindow {
public:
    // --- Frame (built by the layout) ---
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabISOA = nullptr;    // "zRP R/O (VQ3511)"
    TTabSheet* TabISOB = nullptr;    // "zRP R/W (VQ3533)"
    TTabSheet* TabSheet2 = nullptr;  // "ISO18000-6A (VQ3512)"
    TTabSheet* TabSheet1 = nullptr;  // "About"
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TStaticText* StaticText3 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TPanel* Panel3 = nullptr;
    TStaticText* StaticText2 = nullptr;  // "Process"
    TShape* Shape2 = nullptr;
    TLabel* Label2 = nullptr;
    TStaticText* StaticText6 = nullptr;  // "Status"
    TShape* Shape1 = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button15 = nullptr;  // "Clear"
    TButton* Button7 = nullptr;   // "Flush"
    TButton* Button32 = nullptr;  // "Quit"
    TMemo* Memo1 = nullptr;

    // --- "About" page ---
    TGroupBox* GroupBox2 = nullptr;
    TStaticText* StaticText53 = nullptr;
    TImage* Image1 = nullptr;
    TStaticText* StaticText55 = nullptr;
    TStaticText* StaticText7 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TStaticText* StaticText56 = nullptr;

    // --- ZRP read/write page ---
    TGroupBox* GroupBox8 = nullptr;
    TButton* ZRPInventoryButton = nullptr;
    TButton* ZRPReadButton = nullptr;
    TStaticText* StaticText4 = nullptr;
    TComboBox* ZRPBlockNumber = nullptr;
    TStaticText* StaticText5 = nullptr;
    TMaskEdit* ZRPRWDataMaskEdit = nullptr;
    TButton* ZRPWriteButton = nullptr;
    TGroupBox* GroupBox6 = nullptr;
    TLabel* CRCLabel = nullptr;
    TLabel* DataLabel = nullptr;
    TGroupBox* GroupBox9 = nullptr;
    TStringGrid* ZRPGrid = nullptr;

    // --- ISO 18000-6A page ---
    TGroupBox* GroupBox3 = nullptr;
    TButton* ISOAInitRoundButton = nullptr;
    TGroupBox* GroupBox4 = nullptr;
    TStringGrid* ISOAGrid = nullptr;

    // --- ZRP read-only page ---
    TGroupBox* GroupBox1 = nullptr;
    TButton* ZRPROButton = nullptr;
    TGroupBox* GroupBox5 = nullptr;
    TStringGrid* ZRPROGrid = nullptr;

    // --- PWM panel and the hidden clock box ---
    TPanel* Panel5 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label6 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TPanel* Panel6 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label3 = nullptr;
    TPanel* Panel7 = nullptr;
    TLabel* Label4 = nullptr;
    TButton* ButtonSET = nullptr;
    TComboBox* CLKComboBox = nullptr;

    // --- Fields ---
    AnsiString ZRPConfigFile;
    AnsiString ISOAConfigFile;
    std::uint8_t FirstShow = 0;
    std::uint8_t PortOpen = 0;
    std::uint8_t Running = 0;
    // The page whose loop Running speaks of (its start button and the caption that button
    // reads once the loop has ended), and the completion that loop waits for next.
    TButton* LoopButton = nullptr;
    AnsiString LoopStartCaption;
    TCallbackOption LoopAwaits = coNone;
    std::uint8_t BlockOk = 0;
    int ReadCount = 0;
    TCom* Com = nullptr;

    // Builds the controls of the layout, then the window's own start values; FormCreate
    // (the port search) follows when the application creates the form.
    explicit TMainForm(TComponent* Owner);
    ~TMainForm() override;

    // --- Life cycle and ports ---
    void FormCreate(TObject* Sender);
    void ScanComPorts();
    void FormShow(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void OnPortOpened(TCmdParams& job);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyPress(TObject* Sender, char& Key);
    void Button32Click(TObject* Sender);

    // --- Log, lamps, posting and dispatcher ---
    void Log(const AnsiString& text) override;
    void LogEmptyLine() override;
    void ShowStatusOk();
    void ShowStatusError();
    void ShowStatusProcessing();
    void ShowProcessIdle();
    void ShowProcessConfiguring();
    void ShowProcessReading();
    int BuildCommand(TCmdParams* params);
    void PostCommand(TJobKind kind);
    void PostJobWithCallback(TJobKind kind, TCallbackOption option);
    void OnComCallback(int option, TCmdParams* job) override;
    void Button7Click(TObject* Sender);
    void Button15Click(TObject* Sender);
    void Image3Click(TObject* Sender);
    void Image3DblClick(TObject* Sender);
    void Memo1DblClick(TObject* Sender);
    void DisableBlockButtons();
    void EnableBlockButtons();

    // --- Script loading and section scan ---
    bool LoadConfigScript(const AnsiString& FileName, TButton* StartButton, TGridMode Mode);
    bool ScanScriptSections(TCmdParams& Params);
    // The template's StartLine for the section Name: the index of its name line, found without
    // regard to case, plus one; 0 when the current script has no such line.
    void SelectSection(const AnsiString& Name);
    // Posts the section Name as a script job whose completion goes to Option's handler.
    void PostSection(const AnsiString& Name, TCallbackOption Option);
    // Runs the section Name without a handler (a page's stop section); builds a frame first.
    void RunSection(const AnsiString& Name);

    // --- The tag pages' shared poll loop ---
    // A page's loop runs from its start click: Running is set and Button reads StopCaption.
    void BeginPageLoop(TButton* Button, const AnsiString& StopCaption, const AnsiString& StartCaption);
    // Ends whichever page's loop runs: Running is cleared and that page's button reads its
    // start caption again. Nothing the loop still has pending will post another section.
    void EndPageLoop();
    // Posts the running loop's next section; its completion is the one the loop waits for.
    void PostLoopSection(const AnsiString& Name, TCallbackOption Option);
    // Whether a completion with Option is the one the running loop waits for. Any other
    // completion of a page's section belongs to a loop that was stopped: its reply is still
    // read, but it posts nothing and leaves the flag, the lamps and the captions alone.
    bool LoopAwaitsCompletion(TCallbackOption Option) const;
    // Logs "Configuration failed." and the job's error text as a line of its own.
    void LogConfigurationFailed(const TCmdParams& job);
    // Logs the failure; when the running loop waited for this completion, the loop ends and
    // the Process lamp shows IDLE.
    void EndLoopAfterFailedConfiguration(const TCmdParams& job, TCallbackOption Option);

    // --- Read-buffer reply decoding ---
    void DecodeBufferReply(TCmdParams& job, bool verbose);

    // --- ZRP read/write page: inventory ---
    void ZRPInventoryButtonClick(TObject* Sender);
    void OnZRPConfigureDone(TCmdParams& job);
    void OnZRPInventoryDone(TCmdParams& job);
    void OnZRPReadDone(TCmdParams& job);
    void ClearZRPGrid() override;
    void AddZRPUid(TCmdParams& job);

    // --- ZRP read/write page: block read and write ---
    void ZRPReadButtonClick(TObject* Sender);
    void OnZRPReadBlockDone(TCmdParams& job);
    void OnZRPReadBlockPoll(TCmdParams& job);
    void ZRPWriteButtonClick(TObject* Sender);
    void OnZRPWritePoll(TCmdParams& job);
    void ZRPRWDataMaskEditChange(TObject* Sender);

    // --- ISO 18000-6A page ---
    void ISOAConfigureClick(TObject* Sender);
    void OnISOAConfigureDone(TCmdParams& job);
    void OnISOAResetDone(TCmdParams& job);
    void OnISOAInitRoundDone(TCmdParams& job);
    void OnISOAReadDone(TCmdParams& job);
    void ClearISOAGrid() override;
    void AddISOAUid(TCmdParams& job);

    // --- ZRP read-only page ---
    void ZRPROButtonClick(TObject* Sender);
    void OnZRPROConfigureDone(TCmdParams& job);
    void OnZRPROReadDone(TCmdParams& job);
    void ClearZRPROGrid() override;
    void AddZRPROUid(TCmdParams& job);

    // --- PWM and clock controls ---
    void TrackBar1Change(TObject* Sender);
    void ButtonSETClick(TObject* Sender);
    void CLKComboBoxChange(TObject* Sender);

    // The window's outer width with the log pane shown (the largest the window may be) and
    // hidden: just wide enough for the pages and both panels, whose right edge is at 681.
    static constexpr int LogShownWidth = 700;
    static constexpr int LogHiddenWidth = 681 + TForm::FrameWidth;

private:
    // The form's design: every control with its place, texts and settings, and the events
    // wired to the handlers above (FormLayout.cpp).
    void BuildLayout();
    // Sets the window's width for the log pane's visibility.
    void FitWidthToLogPane();
};

// The job template: filled on the GUI thread, copied by every posting.
extern TCmdParams CmdParams;

// The window is the engine's MainForm (ComWindow.h) from its construction on.
