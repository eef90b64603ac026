#include "main.h"

bool TMainForm::LoadConfigScript(const AnsiString&, TButton*, TGridMode)
{
    return false;
}

bool TMainForm::ScanScriptSections(TCmdParams&)
{
    return false;
}
