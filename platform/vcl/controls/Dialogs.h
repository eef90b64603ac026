// The message dialog.
#pragma once

#include "Property.h"
#include "SysUtils.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
                  mbClose };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// The question icon of MessageBox, beside those the application object defines.
constexpr int MB_ICONQUESTION = 0x00000020;

constexpr int mrNone = 0;
constexpr int mrOk = 1;

// A modal box with the type's icon and caption ("Error", "Warning", "Information",
// "Confirm"; the application title for mtCustom) and an OK button; it goes through the
// application object's presenter, so tests record it. Only mbOK is offered: other buttons
// raise an Exception. Returns mrOk.
int MessageDlg(const AnsiString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
