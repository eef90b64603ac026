// With key preview on, a key typed in any control reaches the form's OnKeyPress first.
#include <gtest/gtest.h>

#include <memory>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Mask.h"
#include "StdCtrls.h"
#include "UserActions.h"

namespace {

// Builds a form with key preview on and five focusable controls at two depths: a memo, a combo
// box, a mask edit and a string grid on a tab sheet inside a page control inside a panel, and a
// button directly on the panel. The form is the owner of every control, so the raw pointer fields
// are never deleted here.
class KeyPreview : public ::testing::Test {
protected:
    KeyPreview()
    {
        form->SetBounds(0, 0, 400, 300);
        form->KeyPreview = true;
        // Records each key the form previews, Esc included, before it is zeroed, and checks that
        // the sender is the form and not the focused control.
        form->OnKeyPress = [this](TObject* sender, char& key) {
            EXPECT_EQ(sender, form.get());
            formKeys += key;
            if (key == 27) key = 0;  // Esc is the form's
        };
        auto* panel = new TPanel(form.get());
        panel->Parent = form.get();
        panel->SetBounds(0, 0, 400, 300);
        auto* pages = new TPageControl(form.get());
        pages->Parent = panel;
        pages->SetBounds(0, 0, 300, 250);
        auto* sheet = new TTabSheet(form.get());
        sheet->PageControl = pages;
        memo = new TMemo(form.get());
        memo->Parent = sheet;
        combo = new TComboBox(form.get());
        combo->Parent = sheet;
        combo->Items->Add("COM1");
        edit = new TMaskEdit(form.get());
        edit->Parent = sheet;
        grid = new TStringGrid(form.get());
        grid->Parent = sheet;
        button = new TButton(form.get());
        button->Parent = panel;
        form->Show();
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMemo* memo;
    TComboBox* combo;
    TMaskEdit* edit;
    TStringGrid* grid;
    TButton* button;
    AnsiString formKeys;
};

}  // namespace

TEST_F(KeyPreview, EscReachesTheFormWhicheverControlHasTheFocus)
{
    // The form itself is also in the list, so a key typed with no child focused must reach
    // OnKeyPress once too. formKeys is cleared for each control.
    for (TControl* control : std::initializer_list<TControl*>{memo, combo, edit, grid, button, form.get()}) {
        formKeys.clear();
        control->SetFocus();
        UserKey(control, 27);
        EXPECT_EQ(formKeys, "\x1b") << "from " << typeid(*control).name();
    }
}

TEST_F(KeyPreview, TheFormSeesTheKeyBeforeTheControlAndCanSwallowIt)
{
    AnsiString order;
    edit->OnKeyPress = [&](TObject*, char& key) { order += key == 27 ? AnsiString("edit-esc") : AnsiString("edit"); };
    // Replaces the fixture's handler, so formKeys stays untouched here. Zeroing Esc must keep it
    // from reaching the edit's handler.
    form->OnKeyPress = [&](TObject*, char& key) {
        order += "form,";
        if (key == 27) key = 0;
    };
    UserKey(edit, 'a');
    UserKey(edit, 27);
    // 'a' gives "form," then "edit", while the swallowed Esc gives only "form,", and the edit text
    // holds just the 'a'.
    EXPECT_EQ(order, "form,editform,");
    EXPECT_EQ(edit->Text(), "a");
}

TEST_F(KeyPreview, WithoutPreviewTheFormDoesNotSeeTheControlsKeys)
{
    // Turned off after construction, so the fixture's handler is still installed and records
    // anything the form sees.
    form->KeyPreview = false;
    UserKey(memo, 27);
    EXPECT_EQ(formKeys, "");
    UserKey(form.get(), 27);
    EXPECT_EQ(formKeys, "\x1b") << "a key typed on the form itself is the form's";
}
