// Components, the control base and the line lists.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
#include <algorithm>

#include "AppCore.h"
#include "Colors.h"
#include "ControlImpl.h"
#include "Text.h"

namespace {

// Dynamic property name under which each control's widget stores a pointer to its TControl;
// ControlOf reads it back.
const char* const ControlProperty = "vclControl";

// Click and double click as the class library reports them: a click is a press and a
// release of the left button on the control; the second press of a double click is a
// double click, not a click.
class MouseWatcher : public QObject {
public:
    // Parenting the filter to the widget deletes it together with the widget.
    MouseWatcher(QWidget* widget, TControl* control) : QObject(widget), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool left = mouse->button() == Qt::LeftButton;
        if (type == QEvent::MouseButtonPress) {
            // A right or middle press clears the flag, so only a left press can start a click.
            pressed_ = left;
        } else if (type == QEvent::MouseButtonRelease) {
            // A release outside the control's rectangle drops the click, as does a release that
            // follows no left press.
            const bool inside = static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
            const bool click = pressed_ && left && inside;
            pressed_ = false;
            if (click) Fire(control_->OnClick, control_);
        } else {
            // Clearing the flag here keeps the release after a double click from counting as
            // another click.
            pressed_ = false;
            if (left) Fire(control_->OnDblClick, control_);
        }
        // Never consumes the event, so the widget still handles its own presses.
        return false;
    }

private:
    TControl* control_;
    bool pressed_ = false;
};

// Edits, memos, grids and combo boxes have a field to type or show text on, white unless
// told otherwise, that their Color paints; any other control's Color is its face.
bool HasField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QComboBox*>(widget);
}

}  // namespace

// ---- TComponent

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    // Registering with the owner makes the owner delete this component when the owner is
    // destroyed.
    if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent()
{
    // Owned components go first; then this one leaves its owner's list so the owner never deletes
    // it a second time.
    DestroyComponents();
    if (owner_) owner_->Forget(this);
}

void TComponent::DestroyComponents()
{
    while (!owned_.empty()) {
        TComponent* owned = owned_.back();
        // Popping and clearing owner_ before the delete stop the child's destructor from calling
        // Forget on the list being emptied.
        owned_.pop_back();
        owned->owner_ = nullptr;
        delete owned;
    }
}

void TComponent::Forget(TComponent* owned) { std::erase(owned_, owned); }

// ---- helpers

TControl* ControlOf(QWidget* widget)
{
    // Walks up the parents, so an inner widget with no property of its own maps to the control
    // around it; nullptr when nothing up the chain is attached.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(ControlProperty);
        if (value.isValid()) return static_cast<TControl*>(value.value<void*>());
    }
    return nullptr;
}

void RunHandler(const std::function<void()>& handler)
{
    // Standard exceptions and anything else are both caught, so no exception from a handler
    // reaches Qt's event loop.
    try {
        handler();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception("Unknown exception"));
    }
}

void WatchMouse(QWidget* widget, TControl* control) { widget->installEventFilter(new MouseWatcher(widget, control)); }

// ---- TControl::TImpl

TControl::TImpl::TImpl(QWidget* w)
    : widget(w),
      colorRole(HasField(w) ? QPalette::Base : QPalette::Window),
      color(colorRole == QPalette::Base ? clWindow : clNone)
{
    // Field widgets get clWindow painted at once; face widgets start at clNone and keep the
    // palette they inherit.
    ApplyColor();
}

TControl::TImpl::~TImpl() { delete widget.data(); }

void TControl::TImpl::Attach(TControl* owner)
{
    control = owner;
    widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(owner)));
}

void TControl::TImpl::ApplyVisibility()
{
    // A widget without a parent would show as a window of its own.
    widget->setVisible(visible && parent != nullptr);
}

void TControl::TImpl::ApplyFont()
{
    // A font that reports no change is not applied, so the widget keeps its inherited font and
    // palette.
    const TFont& font = *control->Font;
    if (!font.Changed()) return;
    QFont qfont(ToQString(font.Name()));
    qfont.setPixelSize(font.PixelHeight());
    const TFontStyles style = font.Style();
    qfont.setBold(style.Contains(fsBold));
    qfont.setItalic(style.Contains(fsItalic));
    qfont.setUnderline(style.Contains(fsUnderline));
    qfont.setStrikeOut(style.Contains(fsStrikeOut));
    widget->setFont(qfont);
    // A disabled control's text is grey whatever its font's colour.
    QPalette palette = widget->palette();
    // Active and inactive windows share the font's colour, while the disabled state gets the
    // desktop's grey text colour.
    const QColor text = ToQColor(font.Color());
    const QColor grey = ToQColor(clGrayText);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, grey);
    }
    widget->setPalette(palette);
    // The subclass hook runs last, once the widget already carries the new font.
    FontChanged();
}

void TControl::TImpl::ApplyColor()
{
    // With clNone, neither the palette nor the fill is touched, so the parent's background shows
    // through.
    if (color == clNone) return;
    QPalette palette = widget->palette();
    palette.setColor(colorRole, ToQColor(color));
    widget->setPalette(palette);
    // A field is painted by its widget; a face only when asked to.
    if (colorRole == QPalette::Window) widget->setAutoFillBackground(true);
}

QSize TControl::TImpl::OuterSize() const { return widget->size(); }

// Negative sizes are clamped to zero before they reach Qt.
void TControl::TImpl::SetOuterSize(int width, int height) { widget->resize(std::max(width, 0), std::max(height, 0)); }

void TControl::TImpl::ApplyHint() { widget->setToolTip(showHint ? ToQString(hint) : QString()); }

// ---- TControl

TControl::TControl(TComponent* owner, std::unique_ptr<TImpl> impl)
    : TComponent(owner),
      Left([this] { return impl_->widget->x(); },
           [this](const int& v) { impl_->widget->move(v, impl_->widget->y()); }),
      Top([this] { return impl_->widget->y(); },
          [this](const int& v) { impl_->widget->move(impl_->widget->x(), v); }),
      Width([this] { return impl_->OuterSize().width(); },
            [this](const int& v) { impl_->SetOuterSize(v, impl_->OuterSize().height()); }),
      Height([this] { return impl_->OuterSize().height(); },
             [this](const int& v) { impl_->SetOuterSize(impl_->OuterSize().width(), v); }),
      Visible([this] { return impl_->visible; },
              [this](const bool& v) {
                  impl_->visible = v;
                  impl_->ApplyVisibility();
              }),
      Enabled([this] { return impl_->widget->isEnabled(); }, [this](const bool& v) { impl_->widget->setEnabled(v); }),
      Hint([this] { return impl_->hint; },
           [this](const AnsiString& v) {
               impl_->hint = v;
               impl_->ApplyHint();
           }),
      ShowHint([this] { return impl_->showHint; },
               [this](const bool& v) {
                   impl_->showHint = v;
                   impl_->ApplyHint();
               }),
      Color([this] {
                // clNone inherits: the parent's Color is asked in turn, ending at clBtnFace for a
                // control without a parent. Example: a label at clNone on a group box at clNone on
                // a form at clNone reads clBtnFace.
                if (impl_->color != clNone) return impl_->color;
                return impl_->parent ? impl_->parent->Color() : clBtnFace;
            },
            [this](const TColor& v) {
                impl_->color = v;
                impl_->ApplyColor();
            }),
      Parent([this] { return impl_->parent; },
             [this](TWinControl* const& parent) {
                 QWidget* widget = impl_->widget;
                 // Qt hides a widget whose parent changes; the geometry is saved and put back, and
                 // visibility is reapplied, so the control stays in place and shows again while
                 // Visible is on.
                 const QRect geometry = widget->geometry();
                 impl_->parent = parent;
                 widget->setParent(parent ? parent->Impl().widget.data() : nullptr);
                 widget->setGeometry(geometry);
                 impl_->ApplyVisibility();
             }),
      Font(std::make_unique<TFont>([this] { impl_->ApplyFont(); })),
      impl_(std::move(impl))
{
    // Attach runs last, once impl_ is set; the property lambdas reach impl_ only when called, so
    // being built before it does not matter.
    impl_->Attach(this);
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->widget->move(left, top);
    impl_->SetOuterSize(width, height);
}

void TControl::BringToFront() { impl_->widget->raise(); }

void TControl::SetFocus() { impl_->widget->setFocus(Qt::OtherFocusReason); }

bool TControl::Focused() const { return impl_->widget->hasFocus(); }

// ---- TStrings

TStrings::TStrings()
    : Strings([this](int index) { return Get(index); },
              [this](int index, const AnsiString& line) { Put(index, line); })
{
}

AnsiString TStrings::Text() const
{
    AnsiString text;
    // Each line, the last included, ends with a line feed: lines "a" and "b" give "a\nb\n", and an
    // empty list gives an empty string.
    for (int i = 0; i < Count(); ++i) text += Get(i) + "\n";
    return text;
}
