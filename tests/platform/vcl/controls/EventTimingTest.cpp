// When OnChange runs: a combo box only on the user's choice; a mask edit and a track bar on
// every change, by code too.
#include <gtest/gtest.h>

#include <memory>

#include "ComCtrls.h"
#include "Forms.h"
#include "Mask.h"
#include "StdCtrls.h"
#include "UserActions.h"

namespace {

// The form is 300x200 and shown. countChanges adds one to changes; each test attaches it after its
// setup, so setup changes are not counted.
class EventTiming : public ::testing::Test {
protected:
    EventTiming()
    {
        form->SetBounds(0, 0, 300, 200);
        form->Show();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    int changes = 0;
    TNotifyEvent countChanges = [this](TObject*) { ++changes; };
};

TEST_F(EventTiming, ComboBoxChangesOnlyOnTheUsersChoice)
{
    auto* combo = new TComboBox(form.get());
    combo->Parent = form.get();
    combo->Style = csDropDownList;
    for (const char* item : {"COM3", "COM7", "COM9"}) combo->Items->Add(item);
    EXPECT_EQ(combo->ItemIndex, -1) << "adding items chooses none";
    combo->OnChange = countChanges;

    combo->ItemIndex = 0;
    // Setting Text to an item's string selects that item, index 2, and still fires nothing.
    combo->Text = "COM9";
    EXPECT_EQ(changes, 0) << "code choosing an item is not the user's choice";
    EXPECT_EQ(combo->ItemIndex, 2);

    UserChoose(combo, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->Text(), "COM7");

    // Choosing index 1 again still counts, bringing the total to 2.
    UserChoose(combo, 1);
    EXPECT_EQ(changes, 2) << "choosing the item already shown is a choice too";
}

TEST_F(EventTiming, MaskEditChangesOnEveryTextChangeByCodeOrUser)
{
    auto* edit = new TMaskEdit(form.get());
    edit->Parent = form.get();
    edit->EditMask = "AAAAAAAAAAAA;1; ";
    edit->MaxLength = 12;
    edit->CharCase = ecUpperCase;
    edit->Text = "000000000000";
    // Attached after the first text, so only the changes below are counted.
    edit->OnChange = countChanges;

    edit->Text = "123456789ABC";
    EXPECT_EQ(changes, 1);

    // The handler may put text back from inside OnChange; that change reports again.
    edit->OnChange = [&](TObject*) {
        ++changes;
        if (edit->Text().find(' ') != AnsiString::npos) edit->Text = "123456789ABC";
    };
    changes = 0;
    edit->SetFocus();
    edit->SelStart = 12;
    // The backspace leaves a blank, and the handler puts the full text back. That is two OnChange
    // calls in all: the user's change and the handler's.
    UserKey(edit, 8);  // Backspace leaves a blank in the last position
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit->Text(), "123456789ABC");

    edit->OnChange = countChanges;
    changes = 0;
    edit->SelStart = 0;
    // Each typed character is one change, so two characters give 2. The ecUpperCase case turns
    // them to capitals.
    UserType(edit, "fe");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit->Text().substr(0, 2), "FE") << "typed letters turn upper case";
}

TEST_F(EventTiming, MaskEditTextShowsUnfilledPositionsAsTheBlank)
{
    auto* edit = new TMaskEdit(form.get());
    edit->EditMask = "AAAAAAAAAAAA;1; ";
    edit->Text = "12AB";
    // The four characters are padded with eight blanks to the mask's twelve positions.
    EXPECT_EQ(edit->Text(), "12AB        ");
    edit->Text = "0123456789ABCDEF";
    EXPECT_EQ(edit->Text(), "0123456789AB") << "the mask keeps twelve positions";
}

TEST_F(EventTiming, TrackBarChangesOnEveryPositionChange)
{
    auto* bar = new TTrackBar(form.get());
    bar->Parent = form.get();
    bar->Orientation = trVertical;
    bar->SetBounds(27, 20, 30, 150);
    bar->Max = 255;
    // The starting position is set before the handler is attached, so it is not counted.
    bar->Position = 255;
    bar->OnChange = countChanges;

    bar->Position = 128;
    EXPECT_EQ(changes, 1);
    bar->Position = 128;
    EXPECT_EQ(changes, 1) << "the same position is no change";
    // Dragging to 3 is one change: the total becomes 2.
    UserDrag(bar, 3);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bar->Position, 3);
    bar->SetFocus();
    UserKey(bar, 'x');  // a character key moves nothing
    EXPECT_EQ(changes, 2);
}

// On a disabled button, neither a user's click nor Click() from code runs OnClick.
TEST_F(EventTiming, ButtonClickRunsOnClickOnlyWhenEnabled)
{
    auto* button = new TButton(form.get());
    button->Parent = form.get();
    button->Caption = "Flush";
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    UserClick(button);
    button->Enabled = false;
    UserClick(button);
    // The disabled button ignores Click() from code too, so the count stays at the one enabled
    // click.
    button->Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
