// Label and static text: one QLabel each, sized to the caption while AutoSize is on.
#include <QLabel>

#include "ControlImpl.h"
#include "StdCtrls.h"
#include "Text.h"

namespace {

struct LabelImpl : TControl::TImpl {
    // Plain text, so any markup in a caption shows literally.
    LabelImpl() : TImpl(MakeWidget<QLabel>()) { Label()->setTextFormat(Qt::PlainText); }

    QLabel* Label() const { return static_cast<QLabel*>(widget.data()); }

    void SetCaption(const AnsiString& caption)
    {
        Label()->setText(ToQString(caption));
        FitText();
    }
    void SetAlignment(TAlignment value)
    {
        alignment = value;
        // taCenter maps to AlignHCenter, taRightJustify to AlignRight and anything else to
        // AlignLeft. The text always sits at the top.
        const Qt::Alignment horizontal = value == taCenter        ? Qt::AlignHCenter
                                         : value == taRightJustify ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
        Label()->setAlignment(horizontal | Qt::AlignTop);
    }
    void SetAutoSize(bool value)
    {
        autoSize = value;
        FitText();
    }
    // A new font changes the text's size hint, so the label is fitted again.
    void FontChanged() override { FitText(); }
    // A size the program gives stands: the designed sizes were made with other fonts than
    // this desktop's, and the design's places matter more than a snug fit.
    void SetOuterSize(int width, int height) override
    {
        // Once set, the flag is never cleared, so turning AutoSize off and on again will not
        // resize the label.
        sizeGiven = true;
        TImpl::SetOuterSize(width, height);
    }
    void FitText()
    {
        // Resizes to the label's size hint only while AutoSize is on and the program has given no
        // size. This one check serves the caption, font, AutoSize and border setters.
        if (autoSize && !sizeGiven) widget->resize(Label()->sizeHint());
    }

    TAlignment alignment = taLeftJustify;
    // Starts on, so a new label fits its first caption.
    bool autoSize = true;
    bool sizeGiven = false;
};

LabelImpl& ImplOf(const TControl* control) { return static_cast<LabelImpl&>(control->Impl()); }

}  // namespace

TCustomLabel::TCustomLabel(TComponent* owner)
    : TControl(owner, std::make_unique<LabelImpl>()),
      Caption([this] { return ToAnsi(ImplOf(this).Label()->text()); },
              [this](const AnsiString& v) { ImplOf(this).SetCaption(v); }),
      Alignment([this] { return ImplOf(this).alignment; }, [this](const TAlignment& v) { ImplOf(this).SetAlignment(v); }),
      AutoSize([this] { return ImplOf(this).autoSize; }, [this](const bool& v) { ImplOf(this).SetAutoSize(v); })
{
    WatchMouse(Impl().widget, this);
}

TLabel::TLabel(TComponent* owner)
    : TCustomLabel(owner),
      WordWrap([this] { return ImplOf(this).Label()->wordWrap(); },
               [this](const bool& v) { ImplOf(this).Label()->setWordWrap(v); }),
      Transparent([this] { return !ImplOf(this).widget->autoFillBackground(); },
                  [this](const bool& v) { ImplOf(this).widget->setAutoFillBackground(!v); })
{
}

TStaticText::TStaticText(TComponent* owner)
    : TCustomLabel(owner),
      BorderStyle([this] {
                      // Frame shapes other than Box and Panel read back as sbsNone.
                      const int shape = ImplOf(this).Label()->frameShape();
                      return shape == QFrame::Box ? sbsSingle : shape == QFrame::Panel ? sbsSunken : sbsNone;
                  },
                  [this](const TStaticBorderStyle& v) {
                      QLabel* label = ImplOf(this).Label();
                      label->setFrameStyle(v == sbsSingle   ? QFrame::Box | QFrame::Plain
                                           : v == sbsSunken ? QFrame::Panel | QFrame::Sunken
                                                            : QFrame::NoFrame);
                      // A frame changes the size hint, so the text is fitted again.
                      ImplOf(this).FitText();
                  })
{
}
