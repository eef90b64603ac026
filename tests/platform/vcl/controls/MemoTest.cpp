// The memo's lines and selection, as the log pane uses them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A capped memo whose lines are numbers ("0", "1", ...), so a double click shows which line
// it hit; changes counts OnChange.
class CappedMemo : public Memo {
protected:
    static constexpr int Cap = 50;
    CappedMemo()
    {
        memo->MaxLines = Cap;
        memo->OnChange = [this](TObject*) { ++changes; };
    }
    // Adds the lines numbered [from, to) and waits until they are in the view.
    void AddShown(int from, int to)
    {
        const int before = changes;
        for (int i = from; i < to; ++i) memo->Lines->Add(IntToStr(i));
        ASSERT_TRUE(WaitUntil([&] { return changes > before; }));
        ProcessMessages();
    }
    // The word a double click at the top or the bottom of the view selects.
    AnsiString WordAtTop()
    {
        UserDblClickAt(memo, 6, 4);
        return memo->SelText;
    }
    AnsiString WordAtBottom()
    {
        UserDblClickAt(memo, 6, 190);
        return memo->SelText;
    }
    int changes = 0;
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

TEST_F(CappedMemo, BeyondTheCapTheOldestLinesGoFirstAlsoWhileTheNewestWait)
{
    // Each case adds lines "0" to "Cap + 9", numbered in order, in its own way.
    const struct {
        const char* name;
        std::vector<int> breaks;  // after these many lines a round of events shows the batch
        bool asOneText;           // the last batch comes as one text with line breaks
    } cases[] = {
        {"all in one batch", {}, false},
        {"at the cap, then a waiting batch", {Cap}, false},
        {"shown bit by bit across the cap", {1, 2, 3, Cap - 1, Cap, Cap + 1, Cap + 5}, false},
        {"a text with line breaks over the cap", {Cap - 2}, true},
    };
    constexpr int Added = Cap + 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memo->Clear();  // from the second case on, a memo at its cap
        ASSERT_EQ(memo->Lines->Count(), 0);
        ASSERT_EQ(memo->Text(), "");
        int added = 0;
        for (int upTo : c.breaks) {
            AddShown(added, upTo);
            added = upTo;
        }
        const int changesBefore = changes;
        if (c.asOneText) {
            AnsiString text;
            for (int i = added; i < Added; ++i) text += IntToStr(i) + (i + 1 < Added ? "\r\n" : "");
            memo->Lines->Add(text);
        } else {
            for (int i = added; i < Added; ++i) memo->Lines->Add(IntToStr(i));
        }
        EXPECT_EQ(memo->Lines->Count(), Cap);  // the newest lines still wait
        EXPECT_EQ(changes, changesBefore);
        ASSERT_EQ(memo->Lines->Strings[0](), IntToStr(Added - Cap));
        EXPECT_EQ(changes, changesBefore + 1);  // the batch went in as one change
        EXPECT_EQ(memo->Lines->Strings[Cap - 1](), IntToStr(Added - 1));
        EXPECT_THROW((*memo->Lines)[Cap], Exception);
        EXPECT_EQ(memo->Lines->Count(), Cap);
        AnsiString held;
        for (int i = Added - Cap; i < Added; ++i) held += IntToStr(i) + (i + 1 < Added ? "\n" : "");
        EXPECT_EQ(memo->Text(), held);
    }
}

TEST_F(CappedMemo, TheViewFollowsTheNewestLineOrKeepsTheLinesTheUserReads)
{
    AddShown(0, Cap);
    AddShown(Cap, Cap + 10);  // drops 0 to 9 while the view shows the end
    EXPECT_EQ(WordAtBottom(), IntToStr(Cap + 9));

    memo->SelStart = memo->Text().find("20\n");  // the user goes back to line 20
    ASSERT_EQ(WordAtTop(), "20");
    AddShown(Cap + 10, Cap + 15);  // drops 10 to 14
    EXPECT_EQ(WordAtTop(), "20");
    memo->SelStart = memo->Text().find("22\n");
    memo->SelLength = 5;
    AddShown(Cap + 15, Cap + 20);  // drops 15 to 19
    EXPECT_EQ(memo->SelText(), "22\n23");
    AddShown(Cap + 20, Cap + 25);  // drops 20 to 24, the top of the view and the selection
    EXPECT_EQ(memo->SelText(), "");
    EXPECT_EQ(WordAtTop(), "25");  // the oldest line held
    memo->SelectAll();
    EXPECT_EQ(memo->SelText().substr(0, 3), "25\n");
}

}  // namespace
