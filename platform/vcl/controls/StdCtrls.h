// Standard controls: button, combo box, group box, label, static text, memo.
#pragma once

#include "Controls.h"

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);
    TProperty<AnsiString> Caption;
    // Presses the button as a click would (OnClick runs when it is enabled).
    void Click();
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// OnChange runs only when the user chooses an item (also the item already shown), never
// when code sets ItemIndex, Text or the items.
class TComboBox : public TControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    const std::unique_ptr<TStrings> Items;
    TProperty<int> ItemIndex;  // -1: nothing chosen
    TProperty<AnsiString> Text;
    TProperty<TComboBoxStyle> Style;
    TProperty<int> DropDownCount;
    TNotifyEvent OnChange;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    TProperty<AnsiString> Caption;
};

// Label and static text. While AutoSize is on the control fits its caption, until the program
// gives it a size (Width, Height, SetBounds): from then on that size stands.
class TCustomLabel : public TControl {
public:
    TProperty<AnsiString> Caption;
    TProperty<TAlignment> Alignment;
    TProperty<bool> AutoSize;

protected:
    explicit TCustomLabel(TComponent* owner);
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* owner);
    TProperty<bool> WordWrap;
    TProperty<bool> Transparent;
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TCustomLabel {
public:
    explicit TStaticText(TComponent* owner);
    TProperty<TStaticBorderStyle> BorderStyle;
};

// A multi-line text. Lines->Add appends a line (a text with line breaks makes several). The
// view follows the newest line while it is scrolled to the end; scrolled back, it keeps the
// lines in view while they are held.
class TMemo : public TControl {
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    const std::unique_ptr<TStrings> Lines;
    TProperty<AnsiString> Text;
    // The selected text; a selection over several lines has a line feed between them.
    TProperty<AnsiString> SelText;
    TProperty<int> SelStart;
    TProperty<int> SelLength;
    // Not in the class library: the most lines kept, the oldest going first (0, the default:
    // no limit). Lines waiting to be shown count too.
    TProperty<int> MaxLines;
    TProperty<bool> ReadOnly;
    TProperty<TScrollStyle> ScrollBars;
    TProperty<bool> WordWrap;
    TNotifyEvent OnChange;

    void Clear() { Lines->Clear(); }
    void SelectAll();
};
