// The system clipboard, as plain text.
#pragma once

#include "Property.h"
#include "SysUtils.h"

class TClipboard {
public:
    TClipboard();
    TProperty<AnsiString> AsText;
    void SetTextBuf(const char* text) { AsText = AnsiString(text ? text : ""); }
    void Clear() { AsText = AnsiString(); }
};

TClipboard* Clipboard();
