// The PWM panel and the hidden clock box: the bar's voltage, "SET" with its general command on
// the wire, with and without a reader, with a full job ring; the clock selection.
#include <gmock/gmock.h>

#include "MainThreadQueue.h"
#include "TagPageFixture.h"

using boardsim::Bytes;

namespace {

struct PwmCase {
    int position;
    const char* volts;
    const char* commandText;
    Bytes frame;
};

const PwmCase PwmCases[] = {
    {0, "3.300 V", "68FF", {0x02, 0x04, 0x68, 0xFF, 0x93, 0x03}},
    {127, "1.656 V", "6880", {0x02, 0x04, 0x68, 0x80, 0xEC, 0x03}},
    {255, "0.000 V", "6800", {0x02, 0x04, 0x68, 0x00, 0x6C, 0x03}},
    {254, "0.013 V", "6801", {0x02, 0x04, 0x68, 0x01, 0x6D, 0x03}},
};

class PwmSet : public TagPageFixture, public ::testing::WithParamInterface<PwmCase> {};

}  // namespace

TEST_P(PwmSet, TheBarShowsTheVoltageAndSetSendsIt)
{
    const PwmCase& c = GetParam();
    ConnectBoard();
    board->ClearRecord();

    UserDrag(form->TrackBar1, c.position);
    EXPECT_EQ(form->Label4->Caption(), c.volts);
    EXPECT_EQ(form->Label3->Caption(), "0.000 V");  // moving the bar sends nothing
    EXPECT_FALSE(board->WaitForBytes(1, std::chrono::milliseconds(200)));

    UserClick(form->ButtonSET);
    EXPECT_EQ(form->Label3->Caption(), c.volts);  // at once
    EXPECT_EQ(CmdParams.Command, ccGeneralCommand);
    EXPECT_EQ(CmdParams.CommandText, c.commandText);
    ASSERT_TRUE(WaitUntil([&] { return !board->ReceivedFrames().empty(); }));
    EXPECT_EQ(board->ReceivedFrames().front().bytes, c.frame);
    EXPECT_EQ(board->PwmValue(), 255 - c.position);
    EXPECT_TRUE(WaitUntil([&] { return form->Label1->Caption() == "        O.K."; }));
}

INSTANTIATE_TEST_SUITE_P(Positions, PwmSet, ::testing::ValuesIn(PwmCases),
                         [](const auto& info) { return "Position" + std::to_string(info.param.position); });

using PwmControls = TagPageFixture;

TEST_F(PwmControls, SetWithoutAReaderStillPostsAndShowsTheVoltage)
{
    OpenObservedWindow();
    UserDrag(form->TrackBar1, 127);
    UserClick(form->ButtonSET);

    EXPECT_EQ(form->Label3->Caption(), "1.656 V");
    ASSERT_TRUE(WaitForCompletions(coNone, 1));
    EXPECT_TRUE(WaitUntil([&] { return form->Label1->Caption() == "   E R R O R"; }));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PwmControls, SetWithAFullRingShowsTheVoltageAndTheWarning)
{
    OpenObservedWindow();
    // Without events served the engine waits in the first job's notification: the ring's seven
    // free slots then fill up for good.
    form->Button7Click(nullptr);
    ASSERT_TRUE(MainThreadQueue::Instance().WaitForPending(std::chrono::seconds(20)));
    for (int i = 0; i < 7; ++i) form->Button7Click(nullptr);
    ASSERT_TRUE(boxes.empty());
    boxes.clear();
    form->TrackBar1->Position = 0;

    form->ButtonSETClick(nullptr);

    EXPECT_EQ(form->Label3->Caption(), "3.300 V");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Too many commands pending, current command has been discarded.");
    EXPECT_EQ(boxes[0].caption, "Warning:");
}

TEST_F(PwmControls, TheHiddenClockBoxLeavesTheClockSelectionAtDefault)
{
    OpenObservedWindow();
    EXPECT_FALSE(form->CLKComboBox->Visible);
    EXPECT_EQ(form->CLKComboBox->Items->Text(), "Default\n24MHz\n20MHz\n16MHz\n");
    EXPECT_EQ(form->CLKComboBox->ItemIndex, 1);
    EXPECT_EQ(CmdParams.ClockSelect, csDefault);

    form->CLKComboBox->ItemIndex = 3;  // code, not a user's choice: no change event
    UserDrag(form->TrackBar1, 10);
    form->ButtonSETClick(nullptr);
    EXPECT_EQ(CmdParams.ClockSelect, csDefault);

    form->CLKComboBoxChange(form->CLKComboBox);  // as a user's choice of the fourth item would
    EXPECT_EQ(CmdParams.ClockSelect, cs16MHz);
}
