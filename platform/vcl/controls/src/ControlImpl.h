// The platform side of a control: its Qt widget and the state the class library keeps
// apart from the widget. Private to this library and its test helpers.
#pragma once

#include <QPointer>
#include <QWidget>

#include "Controls.h"
#include "Forms.h"

struct TControl::TImpl {
    explicit TImpl(QWidget* widget);
    virtual ~TImpl();

    // Tells the widget its control, so events can find the control.
    void Attach(TControl* control);
    // Places the widget in its parent, or keeps it out of view while it has none.
    virtual void ApplyVisibility();
    void ApplyFont();
    // After the font has changed (a caption that sizes itself resizes).
    virtual void FontChanged() {}
    void ApplyColor();
    void ApplyHint();
    // The size the class library speaks of: a form adds its frame to the client area.
    virtual QSize OuterSize() const;
    virtual void SetOuterSize(int width, int height);

    QPointer<QWidget> widget;
    TControl* control = nullptr;
    TWinControl* parent = nullptr;
    bool visible = true;
    AnsiString hint;
    bool showHint = false;
    QPalette::ColorRole colorRole;  // what Color paints
    TColor color;                   // clNone: the parent's background shows
};

// Creates a control's widget, starting the GUI toolkit first when needed.
template <class W, class... A>
W* MakeWidget(A&&... args)
{
    InitializeGui();
    return new W(std::forward<A>(args)...);
}

// The control that a widget belongs to: the nearest one up its parent chain.
TControl* ControlOf(QWidget* widget);

// Runs an event handler; an exception that escapes it is shown by the application object
// and the program goes on.
void RunHandler(const std::function<void()>& handler);
inline void Fire(const TNotifyEvent& event, TObject* sender)
{
    if (event) RunHandler([&] { event(sender); });
}

// Installs mouse-click and double-click dispatch (OnClick, OnDblClick) on a widget, for
// controls without a click of their own.
void WatchMouse(QWidget* widget, TControl* control);
