// Cursor movement and scrolling: placing the window around the current line, horizontal
// scrolling, going to a text position, and the movement commands.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/edit_run.h"

namespace korvan {

// After LineStart changed: TopLine and CursorRow so that the current line is visible, never on
// the last text row when the view has to move down.
void PlaceWindow(EditRun& run, bool oneLineDown = false);
// After CursorCell changed: FirstColumn and the cursor's screen column.
void KeepColumnVisible(EditRun& run);
// Stores the line and makes the position current: its line placed and loaded, the column after
// the cells that come before the position. Loading a line too long for the LineBuffer splits it
// with a CR LF; a position behind the split moves on with its character to the next line, and
// each split's position goes into `splits` when given.
Flow GoToPosition(EditRun& run, uint16_t position, std::vector<uint16_t>* splits = nullptr);

// Word right as the aligning tab also uses it, over the selected delimiter set.
Flow WordRightMove(EditRun& run);

Flow CharacterLeft(EditRun& run);
Flow CharacterRight(EditRun& run);
Flow WordLeft(EditRun& run);
Flow WordRight(EditRun& run);
Flow LineUp(EditRun& run);
Flow LineDown(EditRun& run);
Flow ScrollUp(EditRun& run);
Flow ScrollDown(EditRun& run);
Flow PageUp(EditRun& run);
Flow PageDown(EditRun& run);
Flow BeginningOfLine(EditRun& run);
Flow EndOfLine(EditRun& run);
Flow TopOfScreen(EditRun& run);
Flow BottomOfScreen(EditRun& run);
Flow TopOfFile(EditRun& run);
Flow BottomOfFile(EditRun& run);
Flow ErrorPosition(EditRun& run);
Flow GotoBeginningOfBlock(EditRun& run);
Flow GotoEndOfBlock(EditRun& run);
Flow PreviousPositionCmd(EditRun& run);
Flow GotoPlaceMarker0(EditRun& run);
Flow GotoPlaceMarker1(EditRun& run);
Flow GotoPlaceMarker2(EditRun& run);
Flow GotoPlaceMarker3(EditRun& run);
Flow SetPlaceMarker0(EditRun& run);
Flow SetPlaceMarker1(EditRun& run);
Flow SetPlaceMarker2(EditRun& run);
Flow SetPlaceMarker3(EditRun& run);
Flow Done(EditRun& run);

}  // namespace korvan
