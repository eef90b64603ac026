// The window as drawn when it opens: the block buttons, disabled until a tag is chosen, draw
// grey text; the data fields and the log pane draw white on the grey form; the lamps keep
// their colours.
#include "WindowFixture.h"
#include "testing/Screenshot.h"
#include "testing/UserActions.h"

TEST_F(WindowFixture, DisabledButtonsDrawGreyFieldsDrawWhite)
{
    OpenWindow();
    UserTurnPage(form->PageControl1, 1);  // the read/write page
    form->Image3DblClick(nullptr);        // shows the log pane
    ProcessMessages();

    ASSERT_FALSE(form->ZRPReadButton->Enabled);
    const TColor enabledInk = DarkestPixel(ScreenshotOf(form->ZRPInventoryButton), 3);
    const TColor disabledInk = DarkestPixel(ScreenshotOf(form->ZRPReadButton), 3);
    EXPECT_TRUE(ColorsNear(enabledInk, clBlack)) << std::hex << enabledInk;
    EXPECT_FALSE(ColorsNear(disabledInk, enabledInk, 80)) << std::hex << disabledInk;
    EXPECT_TRUE(ColorsNear(disabledInk, ColorToRGB(clGrayText), 24)) << std::hex << disabledInk;

    const struct {
        const char* name;
        TControl* field;
        int x, y;
    } fields[] = {
        {"ZRPGrid", form->ZRPGrid, 180, 88},                      // an empty row
        {"ZRPRWDataMaskEdit", form->ZRPRWDataMaskEdit, 137, 10},  // right of the text
        {"Memo1", form->Memo1, 80, 300},                          // below the first lines
    };
    for (const auto& f : fields) EXPECT_EQ(PixelOf(f.field, f.x, f.y), clWhite) << f.name;

    EXPECT_EQ(PixelOf(form->Label2, 1, 1), clSkyBlue);
    EXPECT_EQ(PixelOf(form->Label1, 1, 1), clYellow);
}
