// The rows of the tag pages' UID grids: row 0 is the header; below it each row holds the channel
// a UID came on ("I", "Q" or "I/Q") in column 0 and the UID in column 1.
#pragma once

#include "Grids.h"

namespace uidgrid {

// Empties both cells of every row below the header.
void ClearRows(TStringGrid& grid);
// The first row below the header whose UID cell equals uid exactly (an empty uid matches an
// empty row); 0 when there is none.
int FindRow(TStringGrid& grid, const AnsiString& uid);
// Adds the channel of a reply (DataSource 0 the I channel, 1 the Q channel) to the row's
// channel cell: "I" and "Q" together give "I/Q", which stays as it is.
void MergeChannel(TStringGrid& grid, int row, int dataSource);
// Moves every row down by one (the last row's entry is lost) and writes the UID with its
// channel into row 1.
void PushFront(TStringGrid& grid, int dataSource, const AnsiString& uid);

}  // namespace uidgrid
