#include "UidGridRows.h"

namespace uidgrid {

namespace {

constexpr int ChannelColumn = 0;
constexpr int UidColumn = 1;

// Channels as bits: 1 the I channel, 2 the Q channel.
int ChannelBits(const AnsiString& cell)
{
    if (cell == "I") return 1;
    if (cell == "Q") return 2;
    if (cell == "I/Q") return 3;
    return 0;
}

AnsiString ChannelText(int bits)
{
    static const char* const texts[] = {"", "I", "Q", "I/Q"};
    return texts[bits & 3];
}

int SourceBit(int dataSource)
{
    return dataSource == 0 ? 1 : 2;
}

}  // namespace

void ClearRows(TStringGrid& grid)
{
    for (int row = 1; row < grid.RowCount; ++row) {
        grid.Cells[ChannelColumn][row] = "";
        grid.Cells[UidColumn][row] = "";
    }
}

int FindRow(TStringGrid& grid, const AnsiString& uid)
{
    for (int row = 1; row < grid.RowCount; ++row)
        if (grid.Cells[UidColumn][row] == uid) return row;
    return 0;
}

void MergeChannel(TStringGrid& grid, int row, int dataSource)
{
    // A cell reading "I" (1) plus a Q reply (2) gives 3, "I/Q"; unknown cell text counts as 0.
    const int bits = SourceBit(dataSource) | ChannelBits(grid.Cells[ChannelColumn][row]);
    grid.Cells[ChannelColumn][row] = ChannelText(bits);
}

void PushFront(TStringGrid& grid, int dataSource, const AnsiString& uid)
{
    // Copies bottom-up so each row is read before it is overwritten; the last row's old entry is
    // dropped.
    for (int row = grid.RowCount - 2; row >= 1; --row) {
        grid.Cells[ChannelColumn][row + 1] = grid.Cells[ChannelColumn][row]();
        grid.Cells[UidColumn][row + 1] = grid.Cells[UidColumn][row]();
    }
    grid.Cells[ChannelColumn][1] = ChannelText(SourceBit(dataSource));
    grid.Cells[UidColumn][1] = uid;
}

}  // namespace uidgrid
