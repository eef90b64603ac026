// The form (a top-level window), its creation as the application's main form, and the
// application's message loop.
#pragma once

#include "Controls.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                 poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// Bounds of the form's outer size; 0 means no bound.
struct TSizeConstraints {
    explicit TSizeConstraints(std::function<void()> changed);
    TProperty<int> MinWidth;
    TProperty<int> MaxWidth;
    TProperty<int> MinHeight;
    TProperty<int> MaxHeight;

private:
    int minWidth_ = 0, maxWidth_ = 0, minHeight_ = 0, maxHeight_ = 0;
};

// A top-level window. Width and Height are the outer size with the class library's frame
// around the client area (FrameWidth and FrameHeight pixels more than ClientWidth and
// ClientHeight), so designed sizes keep their meaning; the desktop's own decoration comes on top.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 34;

    TProperty<AnsiString> Caption;
    TProperty<int> ClientWidth;
    TProperty<int> ClientHeight;
    // On: every key goes to the form's OnKeyPress before the control that has the focus.
    TProperty<bool> KeyPreview;
    TProperty<TFormBorderStyle> BorderStyle;
    TProperty<TPosition> Position;
    // wsMaximized: shown at the largest size its constraints allow.
    TProperty<TWindowState> WindowState;
    const std::unique_ptr<TSizeConstraints> Constraints;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;   // each time the form becomes visible
    TCloseEvent OnClose;   // Action starts as caHide; any answer but caNone closes the window

    void Show();
    // Runs OnClose; unless the handler answers caNone the window closes, and when it is the
    // main form the message loop ends. The close box of the window does the same.
    void Close();
    // Runs OnCreate, as the class library does right after construction; CreateForm calls it.
    void DoCreate();
};

// The application's main form: shown when the loop starts; closing it ends the loop.
void SetMainForm(TForm* form);
TForm* MainFormOfApplication();

// Application->CreateForm: creates the form (owned by no component), makes the first one
// created this way the main form, and runs its OnCreate.
template <class TFormClass>
void CreateForm(TFormClass*& reference)
{
    reference = new TFormClass(nullptr);
    if (MainFormOfApplication() == nullptr) SetMainForm(reference);
    reference->DoCreate();
}

// Runs the events that are waiting (paint, timers, queued calls, pending Synchronize calls).
void ProcessMessages();

// Starts the GUI toolkit if it is not running yet and connects it to the application object:
// its loop becomes Application->Run's, pending Synchronize calls wake it, and message boxes
// are shown in real dialogs unless a presenter (a test's recorder) is installed already.
// Every control does this on creation; call it directly only before using the application
// object's boxes without any control.
void InitializeGui();
