#include "main.h"

void TMainForm::ZRPInventoryButtonClick(TObject*) {}
void TMainForm::OnZRPConfigureDone(TCmdParams&) {}
void TMainForm::OnZRPInventoryDone(TCmdParams&) {}
void TMainForm::OnZRPReadDone(TCmdParams&) {}
void TMainForm::ClearZRPGrid() {}
void TMainForm::AddZRPUid(TCmdParams&) {}
