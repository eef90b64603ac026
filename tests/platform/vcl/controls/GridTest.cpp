// The string grid: cells by column and row, the fixed header row, widths and the selection.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "Grids.h"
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

}  // namespace
