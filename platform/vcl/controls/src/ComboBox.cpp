/*
 * Backs TComboBox with a Qt combo box. Items edits the widget's list through ComboItems, while
 * ItemIndex, Text, Style and DropDownCount read and write the widget directly. OnChange is wired
 * to the user's choice in the list and, once the box is editable, to typing in its line edit, so
 * changes made by code never fire it.
 */
#include <QComboBox>
#include <QLineEdit>

#include "ControlImpl.h"
#include "StdCtrls.h"
#include "Text.h"

namespace {

QComboBox* ComboOf(const TControl* control) { return static_cast<QComboBox*>(control->Impl().widget.data()); }

// The items; adding one never chooses it, as the class library has it.
class ComboItems : public TStrings {
public:
    explicit ComboItems(QComboBox* combo) : combo_(combo) {}

    int Add(const AnsiString& line) override
    {
        // Qt makes the first item added to an empty box current; restoring the earlier index (-1
        // when empty) undoes that, and OnChange listens only to activated, so it does not fire.
        const int chosen = combo_->currentIndex();
        combo_->addItem(ToQString(line));
        combo_->setCurrentIndex(chosen);
        return combo_->count() - 1;
    }
    void Clear() override { combo_->clear(); }
    int Count() const override { return combo_->count(); }
    AnsiString Get(int index) const override
    {
        if (index < 0 || index >= combo_->count()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
        return ToAnsi(combo_->itemText(index));
    }
    void Put(int index, const AnsiString& line) override
    {
        if (index < 0 || index >= combo_->count()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
        combo_->setItemText(index, ToQString(line));
    }

private:
    QComboBox* combo_;
};

}  // namespace

TComboBox::TComboBox(TComponent* owner)
    : TControl(owner, std::make_unique<TImpl>(MakeWidget<QComboBox>())),
      Items(std::make_unique<ComboItems>(ComboOf(this))),
      ItemIndex([this] { return ComboOf(this)->currentIndex(); },
                [this](const int& v) { ComboOf(this)->setCurrentIndex(v >= 0 && v < ComboOf(this)->count() ? v : -1); }),
      Text([this] { return ToAnsi(ComboOf(this)->currentText()); },
           [this](const AnsiString& v) {
               QComboBox* combo = ComboOf(this);
               // An editable box takes any text; a list-only box chooses the matching item, and
               // findText's -1 for no match leaves nothing chosen.
               if (combo->isEditable())
                   combo->setEditText(ToQString(v));
               else
                   combo->setCurrentIndex(combo->findText(ToQString(v)));
           }),
      Style([this] { return ComboOf(this)->isEditable() ? csDropDown : csDropDownList; },
            [this](const TComboBoxStyle& v) {
                QComboBox* combo = ComboOf(this);
                const bool wasEditable = combo->isEditable();
                combo->setEditable(v == csDropDown || v == csSimple);
                // Qt makes a new line edit each time the box turns editable, so the typing
                // connection is made only on that switch and never twice on the same edit.
                if (QLineEdit* edit = combo->lineEdit(); edit && !wasEditable)
                    QObject::connect(edit, &QLineEdit::textEdited, combo, [this] { Fire(OnChange, this); });
            }),
      DropDownCount([this] { return ComboOf(this)->maxVisibleItems(); },
                    [this](const int& v) { ComboOf(this)->setMaxVisibleItems(v); })
{
    QComboBox* combo = ComboOf(this);
    combo->resize(145, 21);
    // activated: the user's choice only, also of the item already shown.
    QObject::connect(combo, &QComboBox::activated, combo, [this] { Fire(OnChange, this); });
}

TComboBox::~TComboBox() = default;
