// The application object's core: title, modal message boxes and exception display, with one
// replaceable presenter so tests record boxes instead of blocking on them.
#pragma once

#include <functional>

#include "SysUtils.h"

// Flags of MessageBox, as the platform numbers them.
constexpr int MB_OK = 0x00000000;
constexpr int MB_ICONERROR = 0x00000010;
constexpr int MB_ICONWARNING = 0x00000030;
constexpr int MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

// Shows one modal box and returns the button pressed (IDOK).
using TModalPresenter =
    std::function<int(const AnsiString& text, const AnsiString& caption, int flags)>;

class TApplication {
public:
    AnsiString Title;

    // Makes the calling thread the main thread (the one that runs Synchronize calls).
    void Initialize();
    int MessageBox(const AnsiString& text, const AnsiString& caption, int flags);
    // Shows the exception's message in a box captioned with the application title.
    void ShowException(const std::exception& e);

    // The presenter that shows the boxes; the GUI installs a real one, tests a recorder.
    // Returns the presenter it replaces (empty while the default one is in use). An empty
    // presenter restores the default, which writes the box to stderr and answers IDOK at once.
    TModalPresenter SetPresenter(TModalPresenter presenter);

    // The message loop; the GUI installs it. Run returns when the loop ends (at once when
    // no loop is installed).
    void SetRunLoop(std::function<void()> loop);
    void Run();

private:
    TModalPresenter presenter_;
    std::function<void()> runLoop_;
};

// The one application object (the address of a static object, never null).
extern TApplication* Application;
