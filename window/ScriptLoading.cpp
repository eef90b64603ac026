// Loading a page's configuration script: the file test, the required lines, installing the
// script in the job template, the check of its sections, and starting a section by name.
#include "Commonroutines.h"
#include "main.h"

namespace {

// Lines that every script must hold somewhere, each a whole line of any case; looked for in
// this order, and only the first missing one is reported.
const char* const RequiredLines[] = {"CONFIGURE", "READ", "AUTOREAD", "STOP"};

bool IsComment(const AnsiString& line)
{
    return line.size() >= 2 && line[0] == '#';
}

}  // namespace

bool TMainForm::LoadConfigScript(const AnsiString& FileName, TButton* StartButton, TGridMode Mode)
{
    CmdParams.ScriptFile = FileName;
    if (!FileExists(FileName)) {
        MessageDlg("Configuration file " + FileName + " not found", mtError, TMsgDlgButtons() << mbOK);
        DisableBlockButtons();
        return false;
    }
    StartButton->Enabled = false;
    DisableBlockButtons();

    TStringList lines;
    try {
        lines.LoadFromFile(FileName);
    } catch (const EFOpenError& error) {
        // A file that exists but cannot be read: the application object's box with the file
        // error, then the page is left as after a missing required line (start button usable,
        // the previous script kept), so the user can retry without restarting.
        Application->ShowException(error);
        StartButton->Enabled = true;
        return false;
    }
    for (const char* required : RequiredLines) {
        if (lines.IndexOf(required) < 0) {
            MessageDlg(AnsiString("Missing minimum configuration data item ") + required + " in " + FileName,
                       mtError, TMsgDlgButtons() << mbOK);
            DisableBlockButtons();
            StartButton->Enabled = true;
            return false;
        }
    }
    CmdParams.GridMode = Mode;
    CmdParams.ScriptLines = std::move(lines);
    if (!ScanScriptSections(CmdParams)) {
        StartButton->Enabled = true;
        return false;
    }
    return true;
}

bool TMainForm::ScanScriptSections(TCmdParams& Params)
{
    const TStringList& lines = Params.ScriptLines;
    int n = 0;
    while (n < lines.Count()) {
        Params.CommandText = lines[n++];
        const AnsiString& line = Params.CommandText;
        if (line.empty() || IsComment(line))
            continue;
        if (IsHexLine(line)) {
            Log("Error: command name is missing on line " + IntToStr(n));
            return false;
        }
        // A section name: its lines, up to and including the first exact "END", are the
        // script runner's business and are not examined here.
        while (n < lines.Count()) {
            Params.CommandText = lines[n++];
            if (Params.CommandText == "END")
                break;
        }
    }
    return true;
}

void TMainForm::SelectSection(const AnsiString& Name)
{
    CmdParams.StartLine = CmdParams.ScriptLines.IndexOf(Name) + 1;
}

void TMainForm::PostSection(const AnsiString& Name, TCallbackOption Option)
{
    SelectSection(Name);
    PostJobWithCallback(jkRunScript, Option);
}

void TMainForm::RunSection(const AnsiString& Name)
{
    SelectSection(Name);
    PostCommand(jkRunScript);
}
