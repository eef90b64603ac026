// The memo's lines and selection, as the log pane uses them.
#include <gtest/gtest.h>

#include <memory>

#include "Clipbrd.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "UserActions.h"

namespace {

class Memo : public ::testing::Test {
protected:
    Memo()
    {
        form->ClientWidth = 400;
        form->ClientHeight = 300;
        memo->Parent = form.get();
        memo->SetBounds(0, 0, 300, 200);
        memo->ReadOnly = true;
        memo->ScrollBars = ssVertical;
        form->Show();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMemo* memo = new TMemo(form.get());
};

TEST_F(Memo, LinesAreAddedCountedAndReadBackEmptyOnesIncluded)
{
    EXPECT_EQ(memo->Lines->Count(), 0);
    memo->Lines->Add("");
    memo->Lines->Add("09:05:03 Start");
    memo->Lines->Add("");
    ASSERT_EQ(memo->Lines->Count(), 3);
    EXPECT_EQ(memo->Lines->Strings[0](), "");
    EXPECT_EQ((*memo->Lines)[1], "09:05:03 Start");
    EXPECT_EQ(memo->Lines->Strings[2](), "");
    EXPECT_THROW((*memo->Lines)[3], Exception);
}

TEST_F(Memo, ATextWithLineBreaksBecomesSeveralLines)
{
    memo->Lines->Add("12:00:00 Error: The system cannot find the file specified.\r\n");
    memo->Lines->Add("a\nb\rc");
    ASSERT_EQ(memo->Lines->Count(), 5);
    EXPECT_EQ((*memo->Lines)[1], "");
    EXPECT_EQ((*memo->Lines)[2], "a");
    EXPECT_EQ((*memo->Lines)[4], "c");
}

TEST_F(Memo, ClearEmptiesItWhetherShownOrNot)
{
    memo->Lines->Add("x");
    memo->Visible = false;
    memo->Clear();
    EXPECT_EQ(memo->Lines->Count(), 0);
    EXPECT_EQ(memo->Text(), "");
    EXPECT_FALSE(memo->Visible);
    memo->Lines->Add("y");
    EXPECT_EQ(memo->Lines->Count(), 1);
}

TEST_F(Memo, SelTextIsTheSelectionWithLineFeedsBetweenLines)
{
    memo->Lines->Add("10:00:00 Sent: |02 03 74 77 03|");
    memo->Lines->Add("10:00:01 Received: <02 04 74 00 70 03 >");
    EXPECT_EQ(memo->SelText(), "");
    memo->SelStart = 9;
    memo->SelLength = 4;
    EXPECT_EQ(memo->SelText(), "Sent");
    memo->SelectAll();
    EXPECT_EQ(memo->SelText(), "10:00:00 Sent: |02 03 74 77 03|\n10:00:01 Received: <02 04 74 00 70 03 >");
}

TEST_F(Memo, ADoubleClickSelectsTheWordThenRunsOnDblClick)
{
    memo->Lines->Add("Reader connected.");
    AnsiString selectedWhenHandled;
    memo->OnDblClick = [&](TObject*) {
        selectedWhenHandled = memo->SelText;
        Clipboard()->AsText = memo->SelText;
    };
    ProcessMessages();
    UserDblClickAt(memo, 12, 8);
    EXPECT_EQ(selectedWhenHandled, "Reader");
    EXPECT_EQ(Clipboard()->AsText(), "Reader");
    Clipboard()->SetTextBuf("");
    EXPECT_EQ(Clipboard()->AsText(), "");
}

}  // namespace
