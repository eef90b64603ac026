#include "main.h"

void TMainForm::DecodeBufferReply(TCmdParams&, bool) {}
