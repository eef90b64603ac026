// The form: a top-level window with the class library's outer size, life-cycle events and
// closing rules.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "ControlImpl.h"
#include "Forms.h"
#include "Text.h"

namespace {

struct FormImpl : TControl::TImpl {
    // A form starts hidden and appears only once it is made visible.
    FormImpl() : TImpl(MakeWidget<QWidget>()) { visible = false; }

    void ApplyVisibility() override
    {
        if (!visible) {
            widget->hide();
            return;
        }
        // Without both upper limits, the platform maximizes the window.
        if (windowState == wsMaximized && (maxWidth == 0 || maxHeight == 0)) {
            widget->showMaximized();
            return;
        }
        // Maximized within its size limits is simply the largest size they allow.
        if (windowState == wsMaximized) SetOuterSize(maxWidth, maxHeight);
        // Centring uses the available area of the window's screen and the current client size,
        // before the window is shown.
        if (position == poScreenCenter || position == poDesktopCenter) {
            const QRect screen = widget->screen()->availableGeometry();
            widget->move(screen.center() - QPoint(widget->width() / 2, widget->height() / 2));
        }
        widget->show();
    }

    // The outer size is the client size plus the fixed frame constants.
    QSize OuterSize() const override { return widget->size() + QSize(TForm::FrameWidth, TForm::FrameHeight); }

    void SetOuterSize(int width, int height) override
    {
        // A limit of 0 means no upper bound, and the lower limit wins over the upper. Example:
        // with min 100 and max 800, 50 gives 100 and 900 gives 800.
        const auto bound = [](int value, int low, int high) {
            if (high > 0 && value > high) value = high;
            return value < low ? low : value;
        };
        width = bound(width, minWidth, maxWidth);
        height = bound(height, minHeight, maxHeight);
        // The widget holds only the client area, so an outer width below FrameWidth gives a client
        // width of 0.
        const QSize client(std::max(width - TForm::FrameWidth, 0), std::max(height - TForm::FrameHeight, 0));
        if (borderStyle == bsSizeable || borderStyle == bsSizeToolWin) {
            // Resizable borders turn the limits into the widget's own minimum and maximum, so
            // dragging respects them.
            widget->setMinimumSize(std::max(minWidth - TForm::FrameWidth, 0), std::max(minHeight - TForm::FrameHeight, 0));
            widget->setMaximumSize(maxWidth > 0 ? maxWidth - TForm::FrameWidth : QWIDGETSIZE_MAX,
                                   maxHeight > 0 ? maxHeight - TForm::FrameHeight : QWIDGETSIZE_MAX);
            widget->resize(client);
        } else {
            widget->setFixedSize(client);  // not resizable by dragging
        }
    }

    bool keyPreview = false;
    TFormBorderStyle borderStyle = bsSizeable;
    TPosition position = poDesigned;
    TWindowState windowState = wsNormal;
    int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    // Set by the first DoCreate, so OnCreate runs only once.
    bool created = false;
};

// Showing runs OnShow; the close box and Close run OnClose, which may keep the window.
class FormEvents : public QObject {
public:
    FormEvents(QWidget* widget, TForm* form) : QObject(widget), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // OnShow runs each time the window is shown, not only the first time.
        if (event->type() == QEvent::Show) {
            Fire(form_->OnShow, form_);
        } else if (event->type() == QEvent::Close) {
            TCloseAction action = caHide;
            // OnClose may change action; only caNone keeps the window open, by ignoring and
            // swallowing the close event.
            if (form_->OnClose) RunHandler([&] { form_->OnClose(form_, action); });
            if (action == caNone) {
                event->ignore();
                return true;
            }
            // Recorded so that Visible reads false; returning false then lets Qt go on closing the
            // window.
            static_cast<FormImpl&>(form_->Impl()).visible = false;
            // Closing the main form ends the application's event loop.
            if (MainFormOfApplication() == form_) QCoreApplication::quit();
        }
        return false;
    }

private:
    TForm* form_;
};

// The cast holds because every TForm is built with a FormImpl.
FormImpl& ImplOf(const TForm* form) { return static_cast<FormImpl&>(form->Impl()); }

}  // namespace

// Each setter stores its value and then calls changed, which the form uses to reapply its size.
TSizeConstraints::TSizeConstraints(std::function<void()> changed)
    : MinWidth([this] { return minWidth_; }, [this, changed](const int& v) { minWidth_ = v; changed(); }),
      MaxWidth([this] { return maxWidth_; }, [this, changed](const int& v) { maxWidth_ = v; changed(); }),
      MinHeight([this] { return minHeight_; }, [this, changed](const int& v) { minHeight_ = v; changed(); }),
      MaxHeight([this] { return maxHeight_; }, [this, changed](const int& v) { maxHeight_ = v; changed(); })
{
}

// ClientWidth and ClientHeight set Width and Height plus the frame, so the limits and border style
// still apply; Position and WindowState are only stored and take effect at the next show.
TForm::TForm(TComponent* owner)
    : TWinControl(owner, std::make_unique<FormImpl>()),
      Caption([this] { return ToAnsi(Impl().widget->windowTitle()); },
              [this](const AnsiString& v) { Impl().widget->setWindowTitle(ToQString(v)); }),
      ClientWidth([this] { return Impl().widget->width(); },
                  [this](const int& v) { Width = v + FrameWidth; }),
      ClientHeight([this] { return Impl().widget->height(); },
                   [this](const int& v) { Height = v + FrameHeight; }),
      KeyPreview([this] { return ImplOf(this).keyPreview; }, [this](const bool& v) { ImplOf(this).keyPreview = v; }),
      BorderStyle([this] { return ImplOf(this).borderStyle; },
                  [this](const TFormBorderStyle& v) {
                      ImplOf(this).borderStyle = v;
                      // Reapplies the current size so a switch between fixed and resizable takes
                      // effect at once.
                      Impl().SetOuterSize(Width, Height);
                  }),
      Position([this] { return ImplOf(this).position; }, [this](const TPosition& v) { ImplOf(this).position = v; }),
      WindowState([this] { return ImplOf(this).windowState; },
                  [this](const TWindowState& v) { ImplOf(this).windowState = v; }),
      Constraints(std::make_unique<TSizeConstraints>([this] {
          FormImpl& impl = ImplOf(this);
          impl.minWidth = Constraints->MinWidth;
          impl.maxWidth = Constraints->MaxWidth;
          impl.minHeight = Constraints->MinHeight;
          impl.maxHeight = Constraints->MaxHeight;
          // All four limits are copied before the size is reapplied within them.
          impl.SetOuterSize(Width, Height);
      }))
{
    // The widget owns the filter, so the filter goes with the window.
    Impl().widget->installEventFilter(new FormEvents(Impl().widget, this));
}

TForm::~TForm()
{
    // Clears the application's main form so it never points at a destroyed form.
    if (MainFormOfApplication() == this) SetMainForm(nullptr);
    // The controls go while the window still stands, so none outlives its widget's parent.
    DestroyComponents();
}

void TForm::Show() { Visible = true; }

// Goes through Qt's close, so the close-event filter runs OnClose just as the close box does.
void TForm::Close() { Impl().widget->close(); }

void TForm::DoCreate()
{
    FormImpl& impl = ImplOf(this);
    if (impl.created) return;
    impl.created = true;
    Fire(OnCreate, this);
}
