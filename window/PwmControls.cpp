// The PWM and clock controls.
#include "main.h"

void TMainForm::TrackBar1Change(TObject*) {}
void TMainForm::ButtonSETClick(TObject*) {}
void TMainForm::CLKComboBoxChange(TObject*) {}
