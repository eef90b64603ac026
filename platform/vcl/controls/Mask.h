// The edit with an input mask.
#pragma once

#include "Controls.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// EditMask takes the class library's form "mask;save literals;blank": A letter or digit
// required, a letter or digit optional, L/l letter, 0/9 digit, C/c any character, > and <
// case, \ escapes a literal. Text then holds every position, an unfilled one as the blank
// character. OnChange runs on every change of the text, also one made by code.
class TMaskEdit : public TControl {
public:
    explicit TMaskEdit(TComponent* owner);
    ~TMaskEdit() override;
    TProperty<AnsiString> EditMask;
    TProperty<AnsiString> Text;
    TProperty<int> MaxLength;  // 0: no limit
    TProperty<TEditCharCase> CharCase;
    TProperty<bool> ReadOnly;
    TProperty<int> SelStart;
    TProperty<int> SelLength;
    TNotifyEvent OnChange;
};
