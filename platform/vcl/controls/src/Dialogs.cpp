/*
 * Shows a message through the application's message box, with a caption and icon chosen by type,
 * and always returns mrOk; the help context is ignored, and asking for any button besides mbOK
 * throws.
 */
#include "AppCore.h"
#include "Dialogs.h"
#include "Forms.h"

int MessageDlg(const AnsiString& message, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpContext*/)
{
    if (!(buttons >> mbOK).Empty()) throw Exception("MessageDlg offers only the OK button");
    InitializeGui();
    AnsiString caption;
    int icon = 0;
    switch (type) {
    case mtWarning: caption = "Warning"; icon = MB_ICONWARNING; break;
    case mtError: caption = "Error"; icon = MB_ICONERROR; break;
    case mtInformation: caption = "Information"; icon = MB_ICONINFORMATION; break;
    case mtConfirmation: caption = "Confirm"; icon = MB_ICONQUESTION; break;
    case mtCustom: caption = Application->Title; break;
    }
    Application->MessageBox(message, caption, MB_OK | icon);
    return mrOk;
}
