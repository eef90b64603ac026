/*
 * Wraps a Qt push button: Caption is the widget's text, and both the widget's clicked signal and
 * Click, while the button is enabled, run OnClick.
 */
#include <QPushButton>

#include "ControlImpl.h"
#include "StdCtrls.h"
#include "Text.h"

namespace {

QPushButton* ButtonOf(const TControl* control) { return static_cast<QPushButton*>(control->Impl().widget.data()); }

}  // namespace

TButton::TButton(TComponent* owner)
    : TControl(owner, std::make_unique<TImpl>(MakeWidget<QPushButton>())),
      Caption([this] { return ToAnsi(ButtonOf(this)->text()); },
              [this](const AnsiString& v) { ButtonOf(this)->setText(ToQString(v)); })
{
    ButtonOf(this)->resize(75, 25);
    // With the widget as the context object, the connection goes when the widget does.
    QObject::connect(ButtonOf(this), &QPushButton::clicked, ButtonOf(this), [this] { Fire(OnClick, this); });
}

void TButton::Click()
{
    if (ButtonOf(this)->isEnabled()) Fire(OnClick, this);
}
