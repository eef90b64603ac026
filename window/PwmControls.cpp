// The PWM panel, which sets the board's output voltage (0 to 3.3 V) through a general command,
// and the hidden clock box.
#include "main.h"

namespace {

constexpr int MaxPwmValue = 255;
constexpr double FullScaleVolts = 3.3;

// The bar's top end (position 0) stands for the highest value.
int PwmValue(const TTrackBar& bar)
{
    return MaxPwmValue - bar.Position;
}

AnsiString VoltageText(int value)
{
    return FormatFloat("0.000 V", value * FullScaleVolts / MaxPwmValue);
}

}  // namespace

void TMainForm::TrackBar1Change(TObject*)
{
    Label4->Caption = VoltageText(PwmValue(*TrackBar1));
}

// Posted whether or not a reader is connected: the outcome shows on the Status lamp only.
void TMainForm::ButtonSETClick(TObject*)
{
    CmdParams.Command = ccGeneralCommand;
    const int value = PwmValue(*TrackBar1);
    Label3->Caption = VoltageText(value);
    CmdParams.CommandText = "68" + IntToHex(value, 2);  // TYPE 0x68, then the value
    PostCommand(jkCommand);
}

void TMainForm::CLKComboBoxChange(TObject*)
{
    CmdParams.ClockSelect = CLKComboBox->ItemIndex;
}
