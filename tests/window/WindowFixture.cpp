/*
 * Builds the main window for each test, records every message box through a presenter that answers
 * IDOK instead of showing it, and reads the log pane back as lines and as texts without their time
 * prefix. The destructor closes the window before destroying it and only then restores the
 * previous presenter, so boxes raised while closing are still recorded.
 */
#include "WindowFixture.h"

#include <algorithm>
#include <regex>

#include "testing/UserActions.h"

WindowFixture::WindowFixture()
{
    SetMainThreadToCurrent();
    previousPresenter_ = Application->SetPresenter([this](const AnsiString& text, const AnsiString& caption, int flags) {
        boxes.push_back({text, caption, flags});
        return IDOK;
    });
}

WindowFixture::~WindowFixture()
{
    CloseWindow();
    form.reset();
    Application->SetPresenter(previousPresenter_);
}

void WindowFixture::OpenWindow()
{
    form = std::make_unique<TMainForm>(nullptr);
    form->DoCreate();
    form->Show();
    ProcessMessages();
}

void WindowFixture::CloseWindow()
{
    // A window without an engine (never opened, or already closed) is left alone, so a test's own
    // close and the destructor's close do not both run.
    if (form && form->Com != nullptr) form->Close();
}

std::vector<AnsiString> WindowFixture::LogLines() const
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < form->Memo1->Lines->Count(); ++i) lines.push_back(form->Memo1->Lines->Get(i));
    return lines;
}

bool WindowFixture::HasTimePrefix(const AnsiString& line)
{
    static const std::regex prefix("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] ");
    return std::regex_search(line, prefix);
}

std::vector<AnsiString> WindowFixture::LogTexts() const
{
    std::vector<AnsiString> texts;
    // The prefix is eight characters plus a blank, so substr(9) turns "12:00:01 Start" into
    // "Start"; lines without a prefix are kept whole.
    for (const AnsiString& line : LogLines()) texts.push_back(HasTimePrefix(line) ? line.substr(9) : line);
    return texts;
}

bool ContainsInOrder(const std::vector<AnsiString>& lines, const std::vector<AnsiString>& expected)
{
    auto at = lines.begin();
    for (const AnsiString& wanted : expected) {
        at = std::find(at, lines.end(), wanted);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}
