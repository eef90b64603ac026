/*
 * Shows a panel as a QFrame with its caption drawn in the middle. The bevel and border properties
 * are stored on the impl. Each setter then calls ApplyFrame, which turns all of them together into
 * a single Qt frame style and line width. The constructor calls ApplyFrame once, so the defaults
 * give a raised one-pixel frame.
 */
#include <QFrame>
#include <QPainter>

#include "ControlImpl.h"
#include "ExtCtrls.h"
#include "Text.h"

namespace {

// A frame with its caption drawn in the middle.
class PanelWidget : public QFrame {
public:
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        // An empty caption leaves just the frame.
        if (caption.isEmpty()) return;
        QPainter painter(this);
        // contentsRect excludes the frame, so the caption is centred inside the border.
        painter.drawText(contentsRect(), Qt::AlignCenter, caption);
    }
};

struct PanelImpl : TControl::TImpl {
    PanelImpl() : TImpl(MakeWidget<PanelWidget>()) {}
    PanelWidget* Panel() const { return static_cast<PanelWidget*>(widget.data()); }

    void ApplyFrame()
    {
        PanelWidget* panel = Panel();
        // A single border overrides any bevels.
        if (borderStyle == bsSingle) {
            panel->setFrameStyle(QFrame::Box | QFrame::Plain);
            panel->setLineWidth(1);
        } else if (outer == bvNone && inner == bvNone) {
            panel->setFrameStyle(QFrame::NoFrame);
        } else {
            // Qt draws one cut, so the outer bevel decides whenever it has one. An outer raised
            // and inner lowered bevel draws as raised.
            const TBevelCut cut = outer != bvNone ? outer : inner;
            panel->setFrameStyle(QFrame::Panel | (cut == bvLowered ? QFrame::Sunken : QFrame::Raised));
            // Two bevels double the width: BevelWidth 2 with both set gives a line width of 4.
            panel->setLineWidth(bevelWidth * ((outer != bvNone && inner != bvNone) ? 2 : 1));
        }
        panel->update();
    }

    // These defaults give a raised frame one pixel wide.
    TBevelCut outer = bvRaised;
    TBevelCut inner = bvNone;
    int bevelWidth = 1;
    TBorderStyle borderStyle = bsNone;
};

PanelImpl& ImplOf(const TControl* control) { return static_cast<PanelImpl&>(control->Impl()); }

}  // namespace

TPanel::TPanel(TComponent* owner)
    : TWinControl(owner, std::make_unique<PanelImpl>()),
      Caption([this] { return ToAnsi(ImplOf(this).Panel()->caption); },
              [this](const AnsiString& v) {
                  ImplOf(this).Panel()->caption = ToQString(v);
                  ImplOf(this).Panel()->update();
              }),
      BevelOuter([this] { return ImplOf(this).outer; },
                 [this](const TBevelCut& v) {
                     ImplOf(this).outer = v;
                     ImplOf(this).ApplyFrame();
                 }),
      BevelInner([this] { return ImplOf(this).inner; },
                 [this](const TBevelCut& v) {
                     ImplOf(this).inner = v;
                     ImplOf(this).ApplyFrame();
                 }),
      BevelWidth([this] { return ImplOf(this).bevelWidth; },
                 [this](const int& v) {
                     ImplOf(this).bevelWidth = v;
                     ImplOf(this).ApplyFrame();
                 }),
      BorderStyle([this] { return ImplOf(this).borderStyle; },
                  [this](const TBorderStyle& v) {
                      ImplOf(this).borderStyle = v;
                      ImplOf(this).ApplyFrame();
                  })
{
    ImplOf(this).widget->resize(185, 41);
    ImplOf(this).ApplyFrame();
    WatchMouse(ImplOf(this).widget, this);
}
