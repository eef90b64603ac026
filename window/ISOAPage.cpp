// The ISO 18000-6A page.
#include "main.h"

void TMainForm::ISOAConfigureClick(TObject*) {}
void TMainForm::OnISOAConfigureDone(TCmdParams&) {}
void TMainForm::OnISOAResetDone(TCmdParams&) {}
void TMainForm::OnISOAInitRoundDone(TCmdParams&) {}
void TMainForm::OnISOAReadDone(TCmdParams&) {}
void TMainForm::ClearISOAGrid() {}
void TMainForm::AddISOAUid(TCmdParams&) {}
