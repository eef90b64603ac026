// The application object's core.
#include <iostream>
#include <utility>

#include "AppCore.h"
#include "Classes.h"

namespace {

// Without a GUI nobody could press a button: the box goes to stderr and counts as answered.
int PresentOnStderr(const AnsiString& text, const AnsiString& caption, int /*flags*/)
{
    std::cerr << caption << ": " << text << std::endl;
    return IDOK;
}

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

void TApplication::Initialize()
{
    SetMainThreadToCurrent();
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, int flags)
{
    return presenter_ ? presenter_(text, caption, flags) : PresentOnStderr(text, caption, flags);
}

void TApplication::ShowException(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    MessageBox(own ? own->Message() : AnsiString(e.what()), Title, MB_OK | MB_ICONERROR);
}

TModalPresenter TApplication::SetPresenter(TModalPresenter presenter)
{
    return std::exchange(presenter_, std::move(presenter));
}

void TApplication::SetRunLoop(std::function<void()> loop)
{
    runLoop_ = std::move(loop);
}

void TApplication::Run()
{
    if (runLoop_) runLoop_();
}
