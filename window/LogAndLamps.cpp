// The log pane and the two lamps.
#include "main.h"

namespace {

// Where the log pane lies while shown: over the PWM panel, the only place inside the window
// (at most 700 wide) where all of it can be read; the tag pages and the port and lamp panel
// stay in view beside it.
constexpr int LogPaneLeft = 392;
constexpr int LogPaneTop = 1;
constexpr int LogPaneWidth = 161;
constexpr int LogPaneHeight = 404;

void SetLamp(TShape* shape, TLabel* label, const char* caption, TColor color)
{
    label->Caption = caption;
    label->Color = color;
    shape->Brush->Color = color;
}

}  // namespace

void TMainForm::Log(const AnsiString& text)
{
    Memo1->Lines->Add(TimeOfDayText() + " " + text);
}

void TMainForm::LogEmptyLine()
{
    Memo1->Lines->Add("");
}

void TMainForm::ShowStatusOk()
{
    SetLamp(Shape1, Label1, "        O.K.", clLime);
}

void TMainForm::ShowStatusError()
{
    SetLamp(Shape1, Label1, "   E R R O R", clRed);
}

void TMainForm::ShowStatusProcessing()
{
    SetLamp(Shape1, Label1, "  Processing", clGray);
}

void TMainForm::ShowProcessIdle()
{
    SetLamp(Shape2, Label2, "       IDLE", clSkyBlue);
}

void TMainForm::ShowProcessConfiguring()
{
    SetLamp(Shape2, Label2, " Configuring", clSilver);
}

void TMainForm::ShowProcessReading()
{
    SetLamp(Shape2, Label2, "    Reading", clAqua);
}

void TMainForm::Button15Click(TObject*)
{
    Memo1->Lines->Clear();
}

void TMainForm::Image3DblClick(TObject*)
{
    if (Memo1->Visible) {
        Memo1->Visible = false;
    } else {
        Memo1->SetBounds(LogPaneLeft, LogPaneTop, LogPaneWidth, LogPaneHeight);
        Memo1->BringToFront();
        Memo1->Visible = true;
    }
    FitWidthToLogPane();
}

void TMainForm::FitWidthToLogPane()
{
    Width = Memo1->Visible ? LogShownWidth : LogHiddenWidth;
}

void TMainForm::Memo1DblClick(TObject*)
{
    Clipboard()->AsText = Memo1->SelText();
}
