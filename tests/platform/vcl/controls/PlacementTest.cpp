// Controls sit at their pixel places inside their parent; a tab page's origin is the page
// area below the tabs. Checked on the drawn form, not on the numbers given.
#include <gtest/gtest.h>

#include <memory>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Screenshot.h"
#include "StdCtrls.h"
#include "UserActions.h"

namespace {

// Shows an empty 400 by 300 client area. Each test adds controls and then reads pixels from the
// drawn form.
class Placement : public ::testing::Test {
protected:
    Placement()
    {
        form->ClientWidth = 400;
        form->ClientHeight = 300;
        form->Show();
    }

    // A red 10x10 square at left, top in the parent.
    TShape* Marker(TWinControl* parent, int left, int top)
    {
        auto* shape = new TShape(form.get());
        shape->Parent = parent;
        shape->SetBounds(left, top, 10, 10);
        shape->Pen->Width = 0;
        shape->Brush->Color = clRed;
        return shape;
    }

    // Compares for exact equality with clRed.
    bool RedAt(int x, int y) { return PixelOf(form.get(), x, y) == clRed; }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(Placement, ControlsSitAtTheirPlaceInsideNestedContainers)
{
    auto* panel = new TPanel(form.get());
    panel->Parent = form.get();
    panel->SetBounds(100, 50, 200, 200);
    panel->BevelOuter = bvNone;
    auto* box = new TGroupBox(form.get());
    box->Parent = panel;
    box->SetBounds(20, 30, 150, 150);
    Marker(box, 40, 60);
    ProcessMessages();

    // Offsets add up along the chain: 100 + 20 + 40 = 160 and 50 + 30 + 60 = 140. Red must cover
    // (160, 140) to (169, 149) and stop one pixel outside on each side, so a frame or bevel that
    // shifted the origin would fail.
    const int left = 100 + 20 + 40, top = 50 + 30 + 60;
    EXPECT_TRUE(RedAt(left, top));
    EXPECT_TRUE(RedAt(left + 9, top + 9));
    EXPECT_FALSE(RedAt(left - 1, top));
    EXPECT_FALSE(RedAt(left, top - 1));
    EXPECT_FALSE(RedAt(left + 10, top + 10));
}

TEST_F(Placement, ATabPagesOriginIsThePageAreaBelowTheTabs)
{
    auto* pages = new TPageControl(form.get());
    pages->Parent = form.get();
    pages->SetBounds(0, 0, 385, 280);
    auto* first = new TTabSheet(form.get());
    first->PageControl = pages;
    first->Caption = "zRP R/O (VQ3511)";
    auto* second = new TTabSheet(form.get());
    second->PageControl = pages;
    second->Caption = "About";
    Marker(first, 0, 0);
    Marker(second, 50, 0);
    ProcessMessages();

    // Scans column 5 from the top for the first red pixel, which marks the first page's origin. -1
    // means none has been found yet.
    int firstRed = -1;
    for (int y = 0; y < 280 && firstRed < 0; ++y)
        if (RedAt(5, y)) firstRed = y;
    ASSERT_GT(firstRed, 15) << "the page area starts below the tabs";
    EXPECT_TRUE(RedAt(9, firstRed + 9));
    // The second marker, at x 50, belongs to the hidden page.
    EXPECT_FALSE(RedAt(55, firstRed)) << "the second page is not shown";

    EXPECT_EQ(pages->ActivePage(), first);
    // After turning to page 1, the marker at x 50 shows and the one at x 0 is gone.
    UserTurnPage(pages, 1);
    ProcessMessages();
    EXPECT_EQ(pages->ActivePageIndex, 1);
    EXPECT_TRUE(RedAt(55, firstRed + 5));
    EXPECT_FALSE(RedAt(5, firstRed + 5));
}

TEST_F(Placement, HiddenControlsAndShownOnesFollowVisible)
{
    auto* marker = Marker(form.get(), 10, 10);
    marker->Visible = false;
    ProcessMessages();
    EXPECT_FALSE(RedAt(15, 15));
    marker->Visible = true;
    ProcessMessages();
    EXPECT_TRUE(RedAt(15, 15));
}

// MaxWidth clamps the 900 asked for to 700, and the client width is that value less the frame. A
// client height of 406 gives an outer height of 440, the MaxHeight.
TEST_F(Placement, FormSizeIsTheClientAreaWithTheFrameAndKeepsItsConstraints)
{
    form->BorderStyle = bsSingle;
    form->Constraints->MinWidth = 6;
    form->Constraints->MaxWidth = 700;
    form->Constraints->MaxHeight = 440;
    form->Width = 900;
    EXPECT_EQ(form->Width, 700);
    EXPECT_EQ(form->ClientWidth, 700 - TForm::FrameWidth);
    form->ClientHeight = 406;
    EXPECT_EQ(form->Height, 440);
}

TEST_F(Placement, AutoSizedLabelsFitTheirCaption)
{
    auto* label = new TLabel(form.get());
    label->Parent = form.get();
    label->Caption = "I";
    // With auto size, the width follows the caption. A font height of -20 must give a label at
    // least 20 pixels high.
    const int narrow = label->Width;
    label->Caption = "   E R R O R";
    EXPECT_GT(label->Width, narrow);
    label->Font->Height = -20;
    EXPECT_GE(label->Height, 20);

    // Once the program sets the bounds, a new caption no longer resizes the label.
    label->SetBounds(8, 2, 72, 17);
    label->Caption = "Block number: a long one";
    EXPECT_EQ(label->Width, 72) << "a size given by the program stands";
    EXPECT_EQ(label->Height, 17);
}

}  // namespace
