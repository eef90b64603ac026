// Starting Qt, the message loop, the wake-up of pending Synchronize calls, the main form.
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>

#include "AppCore.h"
#include "Classes.h"
#include "ControlImpl.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Text.h"

namespace {

// The class library's character for a key, 0 for keys that type none.
char KeyChar(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 128) return static_cast<char>(text[0].unicode());
    return 0;
}

// Called with each key press before the widget that has the focus sees it: the form's key
// preview first, then the control's own OnKeyPress; true swallows the key.
bool PreviewKeyPress(QWidget* receiver, QKeyEvent* event)
{
    char key = KeyChar(event);
    if (key == 0) return false;
    TControl* target = ControlOf(receiver);
    auto* form = dynamic_cast<TForm*>(ControlOf(receiver->window()));
    if (form && form != target && form->KeyPreview && form->OnKeyPress)
        RunHandler([&] { form->OnKeyPress(form, key); });
    if (key != 0 && target && target->OnKeyPress) RunHandler([&] { target->OnKeyPress(target, key); });
    return key == 0;
}

// Qt delivers a key to the focus widget and then up its parents; overriding notify sees it
// once, before any widget, which is where the form's key preview belongs.
class VclApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && receiver->isWidgetType() &&
            PreviewKeyPress(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event)))
            return true;
        return QApplication::notify(receiver, event);
    }
};

int ShowMessageBox(const AnsiString& text, const AnsiString& caption, int flags)
{
    QMessageBox box;
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setStandardButtons(QMessageBox::Ok);
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    default: break;
    }
    box.exec();
    return IDOK;
}

void RunLoop()
{
    TForm* form = MainFormOfApplication();
    if (form) form->Show();
    // A main form closed while it was being shown has ended the program already.
    if (form && !form->Visible) return;
    QApplication::exec();
}

TForm* mainForm = nullptr;

}  // namespace

void InitializeGui()
{
    static bool started = false;
    if (started) return;
    started = true;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "rfid-vq6170";
        static char* argv[] = {name, nullptr};
        new VclApplication(argc, argv);  // lives as long as the process
    }
    // Only closing the main form ends the loop, not the last box or hidden window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The designed font is a Windows one; these have close metrics on a Linux desktop.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"});
    SetMainThreadToCurrent();
    static QObject* const waker = new QObject;
    SetWakeMainThreadHook([] { QMetaObject::invokeMethod(waker, [] { CheckSynchronize(); }, Qt::QueuedConnection); });
    Application->SetRunLoop(RunLoop);
    if (TModalPresenter recorder = Application->SetPresenter(ShowMessageBox)) Application->SetPresenter(recorder);
}

void ProcessMessages()
{
    InitializeGui();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    CheckSynchronize();
}

void SetMainForm(TForm* form) { mainForm = form; }

TForm* MainFormOfApplication() { return mainForm; }

// Fontconfig keeps a cache for the life of the process that LeakSanitizer would report
// when a test or the program ends; that memory is the system library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
