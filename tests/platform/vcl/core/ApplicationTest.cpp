/*
 * Checks how Application shows message boxes. Each MessageBox and ShowException call goes to one
 * installed presenter callback with text, caption and flags, and the callback's return value is
 * the answer. SetPresenter swaps the callback and hands back the old one, which the RecordedBoxes
 * fixture uses to record boxes during a test and to put the previous presenter back afterwards.
 * With no presenter, the box is written to stderr and answered IDOK. Run calls whatever loop
 * SetRunLoop installed, or returns at once when there is none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AppCore.h"

namespace {

// One recorded presenter call.
struct Box {
    std::string text, caption;
    int flags;
};

// Installs a presenter that records each box; puts the previous one back afterwards.
class RecordedBoxes : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = Application->SetPresenter([this](const AnsiString& text,
                                                     const AnsiString& caption, int flags) {
            boxes_.push_back({text, caption, flags});
            // Every recorded box is answered IDOK, so MessageBox returns IDOK.
            return IDOK;
        });
    }
    void TearDown() override
    {
        Application->SetPresenter(previous_);
        // Title is global state that a test sets, so it is cleared for the next test.
        Application->Title.clear();
    }

    std::vector<Box> boxes_;
    TModalPresenter previous_;
};

TEST_F(RecordedBoxes, MessageBoxGoesToThePresenter)
{
    EXPECT_EQ(Application->MessageBox("Too many commands pending, current command has been discarded.",
                                      "Warning:", MB_OK | MB_ICONINFORMATION),
              IDOK);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Too many commands pending, current command has been discarded.");
    EXPECT_EQ(boxes_[0].caption, "Warning:");
    EXPECT_EQ(boxes_[0].flags, MB_OK | MB_ICONINFORMATION);
}

TEST_F(RecordedBoxes, ShowExceptionShowsTheMessageUnderTheTitle)
{
    Application->Title = "RFID VQ6170 Application Software";
    // The exception's message becomes the text and the application Title becomes the caption, with
    // error flags. The std::out_of_range below shows its what() text in the same way.
    Application->ShowException(EFOpenError("Cannot open file \"zrp.cfg\". Permission denied"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Cannot open file \"zrp.cfg\". Permission denied");
    EXPECT_EQ(boxes_[0].caption, "RFID VQ6170 Application Software");
    EXPECT_EQ(boxes_[0].flags, MB_OK | MB_ICONERROR);

    Application->ShowException(std::out_of_range("index 9"));
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, "index 9");
}

TEST_F(RecordedBoxes, SetPresenterReturnsTheOneItReplaces)
{
    int calls = 0;
    // Returns the call count, so the first box answers 1.
    const TModalPresenter counting = [&](const AnsiString&, const AnsiString&, int) {
        return ++calls;
    };
    TModalPresenter recorder = Application->SetPresenter(counting);
    ASSERT_TRUE(recorder);
    EXPECT_EQ(Application->MessageBox("t", "c", MB_OK), 1);
    // With the recorder back, this box is recorded and not counted: calls stays 1 and boxes_ holds
    // one entry.
    Application->SetPresenter(recorder);
    Application->MessageBox("t", "c", MB_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boxes_.size(), 1u);
}

TEST(ApplicationDefaults, WithoutPresenterTheBoxGoesToStderrAndAnswersOk)
{
    const TModalPresenter previous = Application->SetPresenter(nullptr);
    testing::internal::CaptureStderr();
    const int answer = Application->MessageBox("Configuration file zrp.cfg not found", "Error", MB_OK);
    const std::string written = testing::internal::GetCapturedStderr();
    Application->SetPresenter(previous);
    EXPECT_EQ(answer, IDOK);
    // The fallback writes the caption, a colon and then the text.
    EXPECT_NE(written.find("Error: Configuration file zrp.cfg not found"), std::string::npos);
}

TEST(ApplicationDefaults, RunCallsTheInstalledLoop)
{
    // Called before any loop is installed. The loop is cleared afterwards so that other tests find
    // none.
    Application->Run();  // no loop: returns at once
    int runs = 0;
    Application->SetRunLoop([&] { ++runs; });
    Application->Run();
    Application->SetRunLoop(nullptr);
    EXPECT_EQ(runs, 1);
}

}  // namespace
