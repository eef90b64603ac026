// What a user does, for tests: mouse and key events delivered to a control's widget as the
// desktop would deliver them, so the controls' own event rules apply.
#pragma once

#include <chrono>
#include <functional>

#include "ComCtrls.h"
#include "Controls.h"
#include "Forms.h"
#include "Grids.h"
#include "Mask.h"
#include "StdCtrls.h"

// A click (press and release of the left button) in the middle of the control, or at x, y.
void UserClick(TControl* control);
void UserClickAt(TControl* control, int x, int y);
// A double click: press, release, double click, release, as the desktop sends it.
void UserDblClick(TControl* control);
void UserDblClickAt(TControl* control, int x, int y);
// A key typed while the control has the focus (27 Esc, 13 Enter, 8 Backspace, or a character).
void UserKey(TControl* control, char key);
void UserType(TControl* control, const AnsiString& text);
// The user opens the combo box's list and clicks the item.
void UserChoose(TComboBox* combo, int itemIndex);
// The user clicks a tab.
void UserTurnPage(TPageControl* pages, int pageIndex);
// The user clicks a cell of the grid.
void UserClickCell(TStringGrid* grid, int col, int row);
// The user drags the track bar's thumb to the position.
void UserDrag(TTrackBar* bar, int position);
// Closing through the window's close box.
void UserCloseBox(TForm* form);

// Runs events until the condition holds or the time is up; returns the condition.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));
