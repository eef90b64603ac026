// The ZRP read-only page.
#include "main.h"

void TMainForm::ZRPROButtonClick(TObject*) {}
void TMainForm::OnZRPROConfigureDone(TCmdParams&) {}
void TMainForm::OnZRPROReadDone(TCmdParams&) {}
void TMainForm::ClearZRPROGrid() {}
void TMainForm::AddZRPROUid(TCmdParams&) {}
