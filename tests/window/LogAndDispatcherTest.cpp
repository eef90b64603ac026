// The log pane's rules, the dispatcher's options, and the window's own commands (Flush, Clear,
// the picture's clicks, Esc and Quit).
#include <thread>

#include "WindowFixture.h"
#include "testing/UserActions.h"

// Each test opens the window and clears its log through the Clear button's handler, so line counts
// start at zero.
class LogAndDispatcherTest : public WindowFixture {
protected:
    void SetUp() override
    {
        OpenWindow();
        form->Button15Click(nullptr);  // start from an empty log
    }
};

TEST_F(LogAndDispatcherTest, LinesCarryTheTimeExceptTheEnginesEmptyLine)
{
    // Four calls give five lines because the last text holds a line break.
    form->Log("Start");
    form->Log("");
    form->LogEmptyLine();
    form->Log("first\nsecond");

    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(HasTimePrefix(lines[0]));
    // The time prefix is eight characters, followed by a space and then the text.
    EXPECT_EQ(lines[0].substr(8), " Start");
    EXPECT_TRUE(HasTimePrefix(lines[1]));  // the window's own empty text keeps its prefix
    EXPECT_EQ(lines[1].size(), 9u);
    EXPECT_EQ(lines[2], "");
    EXPECT_TRUE(HasTimePrefix(lines[3]));
    EXPECT_EQ(lines[3].substr(9), "first");
    EXPECT_EQ(lines[4], "second");  // a line break starts a line without a time
}

TEST_F(LogAndDispatcherTest, TheEnginesEmptyTextIsAnEmptyLineWithoutTime)
{
    // Logged through the engine from another thread; WaitUntil lets the pending notification reach
    // the memo before the thread is joined.
    std::thread engineSide([&] { form->Com->Log(""); });
    ASSERT_TRUE(WaitUntil([&] { return form->Memo1->Lines->Count() == 1; }));
    engineSide.join();
    EXPECT_EQ(LogLines(), std::vector<AnsiString>{""});
}

TEST_F(LogAndDispatcherTest, ClearEmptiesTheLogAndKeepsItsVisibility)
{
    form->Log("a");
    form->Log("b");
    // Clears once by a user click, then again on the already empty log, which stays empty; the
    // hidden pane stays hidden throughout.
    UserClick(form->Button15);
    EXPECT_EQ(form->Memo1->Lines->Count(), 0);
    EXPECT_FALSE(form->Memo1->Visible());
    form->Button15Click(nullptr);
    EXPECT_EQ(form->Memo1->Lines->Count(), 0);
}

TEST_F(LogAndDispatcherTest, TheLogKeepsItsNewestHundredThousandLines)
{
    const int cap = form->Memo1->MaxLines;
    ASSERT_GE(cap, 100000);
    // Writes cap + 1 lines, numbered 0 to cap; the oldest one, 0, is dropped, so with a cap of
    // 100000 the memo runs from 1 to 100000.
    for (int i = 0; i <= cap; ++i) form->Log(IntToStr(i));
    ASSERT_EQ(form->Memo1->Lines->Count(), cap);
    EXPECT_EQ(form->Memo1->Lines->Get(0).substr(9), "1");
    EXPECT_EQ(form->Memo1->Lines->Get(cap - 1).substr(9), IntToStr(cap));
}

TEST_F(LogAndDispatcherTest, DoubleClickOnTheLogCopiesItsSelection)
{
    form->Image3DblClick(nullptr);  // show the pane
    form->Memo1->Lines->Add("alpha beta");
    // Selection 6, 4 picks beta, but the user double click then reselects a word, so only equality
    // with the final selection is checked.
    form->Memo1->SelStart = 6;
    form->Memo1->SelLength = 4;
    UserDblClick(form->Memo1);
    // The double click itself selects a word; what the handler copies is the selection then.
    EXPECT_EQ(Clipboard()->AsText(), form->Memo1->SelText());

    // An empty selection still overwrites the clipboard, here with an empty text.
    form->Memo1->SelLength = 0;
    Clipboard()->AsText = "held before";
    form->Memo1DblClick(nullptr);
    EXPECT_EQ(Clipboard()->AsText(), "");

    form->Memo1->SelStart = 0;
    form->Memo1->SelLength = 5;
    form->Memo1DblClick(nullptr);
    EXPECT_EQ(Clipboard()->AsText(), "alpha");
}

TEST_F(LogAndDispatcherTest, DoubleClickOnTheMakerLogoShowsAndHidesTheLog)
{
    // Page 3 is About, where the logo Image3 sits.
    UserTurnPage(form->PageControl1, 3);
    UserDblClick(form->Image3);
    EXPECT_TRUE(form->Memo1->Visible());
    // Shown, the pane widens the window to its maximum width of 700.
    EXPECT_EQ(form->Width(), 700);
    // Shown, the pane lies whole inside the client area.
    EXPECT_GE(form->Memo1->Left(), 0);
    EXPECT_LE(form->Memo1->Left() + form->Memo1->Width(), form->ClientWidth());
    EXPECT_LE(form->Memo1->Top() + form->Memo1->Height(), form->ClientHeight());

    UserDblClick(form->Image3);
    EXPECT_FALSE(form->Memo1->Visible());
    EXPECT_EQ(form->Width(), TMainForm::LogHiddenWidth);
}

TEST_F(LogAndDispatcherTest, UnknownOptionsAreLoggedAndChangeNothingElse)
{
    // Each option gets a fresh log and a real job; only the internal error line may appear, and
    // neither lamp may leave IDLE.
    for (int option : {1, 5, 7, 20, 127}) {
        SCOPED_TRACE(option);
        form->Button15Click(nullptr);
        TCmdParams job;
        form->OnComCallback(option, &job);
        ASSERT_EQ(LogTexts(), std::vector<AnsiString>{"Internal error: unknown callback option " + IntToStr(option)});
        EXPECT_EQ(form->Label1->Caption(), "       IDLE");
        EXPECT_EQ(form->Label2->Caption(), "       IDLE");
    }
}

TEST_F(LogAndDispatcherTest, StatusOptionsSetTheStatusLampWithoutAJob)
{
    // Status options need no job; each one sets the caption and the colour of label and shape
    // together.
    const struct {
        int option;
        const char* caption;
        TColor color;
    } statuses[] = {{coProcessing, "  Processing", clGray}, {coOk, "        O.K.", clLime}, {coError, "   E R R O R", clRed}};
    for (const auto& s : statuses) {
        form->OnComCallback(s.option, nullptr);
        EXPECT_EQ(form->Label1->Caption(), s.caption);
        EXPECT_EQ(form->Label1->Color(), s.color);
        EXPECT_EQ(form->Shape1->Brush->Color(), s.color);
    }
    // coNone leaves the last status in place and logs nothing.
    form->OnComCallback(coNone, nullptr);
    EXPECT_EQ(form->Label1->Caption(), "   E R R O R");
    EXPECT_EQ(form->Memo1->Lines->Count(), 0);
}

TEST_F(LogAndDispatcherTest, ProcessLampStates)
{
    const struct {
        void (TMainForm::*show)();
        const char* caption;
        TColor color;
    } states[] = {{&TMainForm::ShowProcessConfiguring, " Configuring", clSilver},
                  {&TMainForm::ShowProcessReading, "    Reading", clAqua},
                  {&TMainForm::ShowProcessIdle, "       IDLE", clSkyBlue}};
    // Runs the three setters in order through member pointers, ending on idle.
    for (const auto& s : states) {
        (form.get()->*s.show)();
        EXPECT_EQ(form->Label2->Caption(), s.caption);
        EXPECT_EQ(form->Label2->Color(), s.color);
        EXPECT_EQ(form->Shape2->Brush->Color(), s.color);
    }
}

TEST_F(LogAndDispatcherTest, CommandTextThatIsNotHexIsLoggedByTheFrameBuilderAndPostedAnyway)
{
    // CmdParams is the shared job the window posts; END is not hex, so the frame builder logs its
    // complaint while the job still goes out.
    CmdParams.Command = ccGeneralCommand;
    CmdParams.CommandText = "END";
    form->Image3Click(nullptr);  // posted with its frame built; no port, so the drain reports success
    EXPECT_TRUE(ContainsInOrder(LogTexts(), {"Command: END must contain hex numbers only."}));
    ASSERT_TRUE(WaitUntil([&] { return form->Label1->Caption() == "        O.K."; }));
    // The finished job is left with no callback pending.
    EXPECT_EQ(CmdParams.Callback, coNone);
}

TEST_F(LogAndDispatcherTest, FlushWithoutAReaderShowsTheEnginesError)
{
    // Flush sets the shared job's command; with no reader, the engine reports an error on the
    // status lamp.
    UserClick(form->Button7);
    EXPECT_EQ(CmdParams.Command, ccFlushBuffers);
    ASSERT_TRUE(WaitUntil([&] { return form->Label1->Caption() == "   E R R O R"; }));
}

TEST_F(LogAndDispatcherTest, EscClosesWhateverControlHasTheFocus)
{
    // Page 1 holds the mask edit; key 27 is Esc, sent to the focused control, and closing drops
    // the engine object.
    UserTurnPage(form->PageControl1, 1);
    form->ZRPRWDataMaskEdit->SetFocus();
    UserKey(form->ZRPRWDataMaskEdit, 27);
    EXPECT_EQ(form->Com, nullptr);
    EXPECT_FALSE(form->Visible());
}

TEST_F(LogAndDispatcherTest, QuitAndTheCloseBoxClose)
{
    // Unary plus turns each captureless lambda into a plain function pointer so both fit one
    // initializer list; the window is reopened for each.
    for (auto close : {+[](TMainForm* f) { UserClick(f->Button32); }, +[](TMainForm* f) { UserCloseBox(f); }}) {
        OpenWindow();
        close(form.get());
        EXPECT_EQ(form->Com, nullptr);
        EXPECT_FALSE(form->Visible());
    }
}
