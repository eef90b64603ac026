// MessageDlg and escaping exceptions go through the application object's presenter.
#include <gtest/gtest.h>

#include <memory>

#include "AppCore.h"
#include "BoxRecorder.h"
#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "UserActions.h"

namespace {

// With mtError and only mbOK, the box gets the caption "Error" and the flags MB_OK|MB_ICONERROR.
// The IDOK the recorder answers comes back as mrOk.
TEST(Dialogs, MessageDlgShowsAnErrorBoxWithOneOkButton)
{
    BoxRecorder recorder;
    EXPECT_EQ(MessageDlg("Select one valid UID in the Received UIDs box, please.", mtError, TMsgDlgButtons() << mbOK, 0),
              mrOk);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Select one valid UID in the Received UIDs box, please.");
    EXPECT_EQ(recorder.boxes[0].caption, "Error");
    EXPECT_EQ(recorder.boxes[0].flags, MB_OK | MB_ICONERROR);
}

TEST(Dialogs, OtherButtonsThanOkAreRefused)
{
    BoxRecorder recorder;
    // Any button besides OK throws before the presenter is reached, so nothing is recorded.
    EXPECT_THROW(MessageDlg("?", mtConfirmation, TMsgDlgButtons() << mbOK << mbCancel), Exception);
    EXPECT_TRUE(recorder.boxes.empty());
}

// Each exception thrown out of a click handler becomes a box, with the message as its text and
// Application->Title as its caption. The second click still runs, so the first exception did not
// end the program.
TEST(Dialogs, AnExceptionEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    BoxRecorder recorder;
    Application->Title = "RFID VQ6170 Application Software";
    auto form = std::make_unique<TForm>(nullptr);
    auto* button = new TButton(form.get());
    button->Parent = form.get();
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        ++clicks;
        throw EFOpenError("Cannot open file \"zrp.cfg\".");
    };
    form->Show();
    UserClick(button);
    UserClick(button);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].text, "Cannot open file \"zrp.cfg\".");
    EXPECT_EQ(recorder.boxes[0].caption, "RFID VQ6170 Application Software");
}

}  // namespace
