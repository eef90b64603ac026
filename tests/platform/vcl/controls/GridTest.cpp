// The string grid: cells by column and row, the fixed header row, widths, the selection and
// how a cell's text is drawn.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "Grids.h"
#include "Screenshot.h"
#include "UserActions.h"

namespace {

class Grid : public ::testing::Test {
protected:
    Grid()
    {
        form->ClientWidth = 400;
        form->ClientHeight = 300;
        grid->Parent = form.get();
        grid->SetBounds(8, 16, 361, 242);
        grid->ColCount = 2;
        grid->RowCount = 16;
        grid->FixedRows = 1;
        grid->FixedCols = 0;
        grid->DefaultRowHeight = 14;
        grid->Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect};
        grid->ScrollBars = ssHorizontal;
        form->Show();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TStringGrid* grid = new TStringGrid(form.get());
};

// Rows of the picture with a pixel of the ink's colour at x = fromX or to its right.
int RowsWithInk(const TPicture& picture, int fromX, TColor ink)
{
    int rows = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        bool found = false;
        for (int x = fromX; x < picture.Width(); ++x) found = found || ColorsNear(picture.Pixel(x, y), ink, 100);
        rows += found ? 1 : 0;
    }
    return rows;
}

TEST_F(Grid, CellsHoldTextsByColumnAndRowHeaderIncluded)
{
    grid->Cells[0][0] = "I/Q";
    grid->Cells[1][0] = "UID";
    grid->Cells[1][1] = "E00401000000";
    grid->Cells[0][15] = "Q";
    grid->ColWidths[0] = 20;
    grid->ColWidths[1] = 315;

    EXPECT_EQ(grid->Cells[0][0], "I/Q");
    EXPECT_EQ(grid->Cells[1][0](), "UID");
    EXPECT_EQ(grid->Cells[1][1](), "E00401000000");
    EXPECT_EQ(grid->Cells[0][15](), "Q");
    EXPECT_EQ(grid->Cells[1][15](), "") << "an untouched cell is empty";
    EXPECT_EQ(grid->RowCount, 16);
    EXPECT_EQ(grid->ColWidths[0], 20);
    EXPECT_EQ(grid->ColWidths[1], 315);

    // Entries move down a row, as a page's list of newest first does.
    grid->Cells[1][2] = grid->Cells[1][1];
    EXPECT_EQ(grid->Cells[1][2](), "E00401000000");
}

TEST_F(Grid, CellsOutsideTheGridRaiseInsteadOfReadingPastIt)
{
    for (auto [col, row] : {std::pair{2, 1}, std::pair{0, 16}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_THROW(grid->Cells[col][row](), Exception) << col << "," << row;
        EXPECT_THROW(grid->Cells[col][row] = "x", Exception) << col << "," << row;
    }
}

TEST_F(Grid, TheSelectionStartsAtTheFirstRowBelowTheHeaderAndFollowsTheUser)
{
    EXPECT_EQ(grid->Row, 1);
    EXPECT_EQ(grid->Selection().Top, 1);
    grid->Cells[1][3] = "E00401000003";
    ProcessMessages();
    UserClickCell(grid, 1, 3);
    EXPECT_EQ(grid->Row, 3);
    EXPECT_EQ(grid->Selection().Top, 3);
    EXPECT_EQ(grid->Selection().Left, 0) << "the whole row is selected";
    EXPECT_EQ(grid->Selection().Right, 1);
    grid->Row = 5;
    EXPECT_EQ(grid->Selection().Top, 5);
}

TEST_F(Grid, ShrinkingAndGrowingKeepsTheHeaderAndTheCellsThatRemain)
{
    grid->Cells[1][0] = "Data Value";
    grid->Cells[1][9] = "kept";
    grid->RowCount = 10;
    EXPECT_EQ(grid->Cells[1][9](), "kept");
    EXPECT_THROW(grid->Cells[1][10](), Exception);
    grid->RowCount = 12;
    EXPECT_EQ(grid->Cells[1][11](), "");
    EXPECT_EQ(grid->Cells[1][0](), "Data Value");
}

TEST_F(Grid, ANarrowCellShowsAllOfItsTextFromTwoPixelsIn)
{
    form->Font->Name = "MS Sans Serif";
    form->Font->Size = 8;
    grid->ColWidths[0] = 20;
    grid->ColWidths[1] = 315;
    grid->Cells[0][0] = "I/Q";
    grid->Cells[0][1] = "I/Q";
    grid->Cells[0][2] = "I/Q";
    grid->Cells[1][2] = "E00401000000";
    grid->Row = 2;
    ProcessMessages();

    // The "Q" stands in the right half of the 20-pixel column, as tall as a capital letter; an
    // ellipsis there would be one dot high.
    EXPECT_GE(RowsWithInk(ScreenshotOfCell(grid, 0, 1), 10, ColorToRGB(clWindowText)), 6) << "the Q of I/Q";

    // The selected row keeps its highlight and draws its text in the highlight's text colour.
    const TPicture selected = ScreenshotOfCell(grid, 0, 2);
    EXPECT_TRUE(ColorsNear(selected.Pixel(0, 0), ColorToRGB(clHighlight), 16));
    EXPECT_GE(RowsWithInk(selected, 10, ColorToRGB(clHighlightText)), 6) << "the Q of I/Q";
    EXPECT_TRUE(ColorsNear(ScreenshotOfCell(grid, 1, 2).Pixel(0, 0), ColorToRGB(clHighlight), 16)) << "the whole row";
}

}  // namespace
