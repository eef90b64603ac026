// The string grid.
#pragma once

#include "Controls.h"

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
                   goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
                   goAlwaysShowEditor, goThumbTracking };
using TGridOptions = TSet<TGridOption>;

struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

class TStringGrid;

// Cells[col][row]
class TStringGridCells {
public:
    explicit TStringGridCells(TStringGrid& grid) : grid_(grid) {}
    TIndexedProperty<AnsiString> operator[](int col) const;

private:
    TStringGrid& grid_;
};

// A grid of texts. Fixed rows (0 or 1) form the header that does not scroll; a cell can be
// read and written whatever its row. The current cell starts at the first row and column
// that are not fixed, as the class library has it; the user moves it by clicking.
class TStringGrid : public TControl {
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    TStringGridCells Cells;
    TProperty<int> ColCount;
    TProperty<int> RowCount;
    TProperty<int> FixedRows;  // 0 or 1
    TProperty<int> FixedCols;  // 0: this grid draws no fixed column
    TProperty<int> DefaultRowHeight;
    TProperty<int> DefaultColWidth;
    TIndexedProperty<int> ColWidths;
    TProperty<int> Row;  // the current cell's row
    TProperty<int> Col;  // the current cell's column
    TProperty<TGridRect> Selection;
    TProperty<TGridOptions> Options;
    TProperty<TScrollStyle> ScrollBars;

    AnsiString GetCell(int col, int row) const;
    void SetCell(int col, int row, const AnsiString& text);
};
