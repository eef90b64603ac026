// The mask edit on QLineEdit: the class library's edit mask turned into Qt's input mask.
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

#include "ControlImpl.h"
#include "Mask.h"
#include "Text.h"

namespace {

// Letters typed are turned to the edit's character case before the edit sees them.
class MaskEditWidget : public QLineEdit {
public:
    // Applied only to the text of key events. Text set through the Text property is left as given.
    TEditCharCase charCase = ecNormal;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys without text, such as arrows and function keys, pass through unchanged.
        if (charCase == ecNormal || event->text().isEmpty()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const QString text = charCase == ecUpperCase ? event->text().toUpper() : event->text().toLower();
        // The copy keeps the key code, modifiers, repeat flag and count; only its text changes
        // case.
        QKeyEvent converted(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(),
                            static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&converted);
    }
};

struct MaskEditImpl : TControl::TImpl {
    MaskEditImpl() : TImpl(MakeWidget<MaskEditWidget>()) {}
    MaskEditWidget* Edit() const { return static_cast<MaskEditWidget*>(widget.data()); }
    // Keeps the mask as it was set, so EditMask reads back the class library's form, not Qt's.
    AnsiString editMask;
};

MaskEditImpl& ImplOf(const TControl* control) { return static_cast<MaskEditImpl&>(control->Impl()); }

// "mask;save literals;blank" of the class library as Qt's "mask;blank".
QString ToQtInputMask(const AnsiString& editMask)
{
    // An empty string clears Qt's input mask, so the edit takes free text.
    if (editMask.empty()) return {};
    AnsiString mask = editMask;
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] == ';' && (i == 0 || mask[i - 1] != '\\')) separators.push_back(i);
    char blank = '_';
    // With two or more separators, the blank comes after the last one and the mask ends at the one
    // before it. For "000-00;0;*" the separators are at 6 and 8, the blank is '*' and the mask is
    // "000-00", which gives "999-99;*". If nothing follows the last separator, the blank stays
    // '_'.
    if (separators.size() >= 2) {
        if (separators.back() + 1 < mask.size()) blank = mask[separators.back() + 1];
        mask.erase(separators[separators.size() - 2]);
    } else if (separators.size() == 1) {
        // With a single separator the mask ends there and the blank stays '_': "00;1" gives
        // "99;_".
        mask.erase(separators[0]);
    }
    // Characters that Qt reads as mask characters. Any of them meant as a literal needs a
    // backslash before it.
    const AnsiString qtSpecial = "AaNnXx90Dd#HhBb<>!{}[]\\";
    QString qt;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        switch (c) {
        // Each of the class library's mask characters becomes a Qt mask character. Note that '0'
        // and '9' swap.
        case 'A': qt += 'N'; break;
        case 'a': qt += 'n'; break;
        case 'L': qt += 'A'; break;
        case 'l': qt += 'a'; break;
        case '0': qt += '9'; break;
        case '9': qt += '0'; break;
        case 'C': qt += 'X'; break;
        case 'c': qt += 'x'; break;
        case '#': qt += '#'; break;
        case '>':
            // ">" directly followed by "<" becomes Qt's '!', and both characters are used up.
            if (i + 1 < mask.size() && mask[i + 1] == '<') {
                qt += '!';
                ++i;
            } else {
                qt += '>';
            }
            break;
        case '<': qt += '<'; break;
        case '\\':
            // An escaped character is kept as a literal, escaped again if Qt treats it as special.
            // A backslash at the very end is dropped.
            if (i + 1 < mask.size()) {
                ++i;
                if (qtSpecial.find(mask[i]) != AnsiString::npos) qt += '\\';
                qt += QLatin1Char(mask[i]);
            }
            break;
        default:
            // Any other character is a literal: 'D', for example, becomes "\D".
            if (qtSpecial.find(c) != AnsiString::npos) qt += '\\';
            qt += QLatin1Char(c);
        }
    }
    return qt + ';' + QLatin1Char(blank);
}

}  // namespace

TMaskEdit::TMaskEdit(TComponent* owner)
    : TControl(owner, std::make_unique<MaskEditImpl>()),
      EditMask([this] { return ImplOf(this).editMask; },
               [this](const AnsiString& v) {
                   ImplOf(this).editMask = v;
                   ImplOf(this).Edit()->setInputMask(ToQtInputMask(v));
               }),
      // With a mask every position counts, an unfilled one as the blank character.
      Text([this] {
               const QLineEdit* edit = ImplOf(this).Edit();
               // With a mask, the display text counts unfilled positions as the blank: mask
               // "999;_" with "12" typed reads "12_".
               return ToAnsi(edit->inputMask().isEmpty() ? edit->text() : edit->displayText());
           },
           [this](const AnsiString& v) { ImplOf(this).Edit()->setText(ToQString(v)); }),
      MaxLength([this] {
                    const int length = ImplOf(this).Edit()->maxLength();
                    // 32767 is QLineEdit's default limit; it reads back as 0, meaning no limit.
                    return length == 32767 ? 0 : length;
                },
                [this](const int& v) { ImplOf(this).Edit()->setMaxLength(v > 0 ? v : 32767); }),
      CharCase([this] { return ImplOf(this).Edit()->charCase; },
               [this](const TEditCharCase& v) { ImplOf(this).Edit()->charCase = v; }),
      ReadOnly([this] { return ImplOf(this).Edit()->isReadOnly(); },
               [this](const bool& v) { ImplOf(this).Edit()->setReadOnly(v); }),
      SelStart([this] {
                   const QLineEdit* edit = ImplOf(this).Edit();
                   // Without a selection, SelStart is the cursor position.
                   return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
               },
               [this](const int& v) { ImplOf(this).Edit()->setCursorPosition(v); }),
      SelLength([this] { return static_cast<int>(ImplOf(this).Edit()->selectedText().size()); },
                [this](const int& v) {
                    QLineEdit* edit = ImplOf(this).Edit();
                    // Selects v characters, counted from the cursor.
                    edit->setSelection(edit->cursorPosition(), v);
                })
{
    QLineEdit* edit = ImplOf(this).Edit();
    edit->resize(121, 21);
    // textChanged: every change, by the user or by code.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Fire(OnChange, this); });
}

TMaskEdit::~TMaskEdit() = default;
