/*
 * Wraps a Qt group box whose title is Caption, gives it a starting size, and reports mouse clicks
 * and double clicks through OnClick and OnDblClick.
 */
#include <QGroupBox>

#include "ControlImpl.h"
#include "StdCtrls.h"
#include "Text.h"

namespace {

QGroupBox* BoxOf(const TControl* control) { return static_cast<QGroupBox*>(control->Impl().widget.data()); }

}  // namespace

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner, std::make_unique<TImpl>(MakeWidget<QGroupBox>())),
      Caption([this] { return ToAnsi(BoxOf(this)->title()); },
              [this](const AnsiString& v) { BoxOf(this)->setTitle(ToQString(v)); })
{
    BoxOf(this)->resize(185, 105);
    WatchMouse(BoxOf(this), this);
}
