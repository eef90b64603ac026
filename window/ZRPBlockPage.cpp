#include "main.h"

void TMainForm::ZRPReadButtonClick(TObject*) {}
void TMainForm::OnZRPReadBlockDone(TCmdParams&) {}
void TMainForm::OnZRPReadBlockPoll(TCmdParams&) {}
void TMainForm::ZRPWriteButtonClick(TObject*) {}
void TMainForm::OnZRPWritePoll(TCmdParams&) {}
void TMainForm::ZRPRWDataMaskEditChange(TObject*) {}
