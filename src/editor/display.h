// The edit window on the screen: text rows composed in a row image and written in one move, the
// rows still pending, scrolling by the video service, the status row and the hardware cursor.
#pragma once

#include "editor/edit_run.h"

namespace korvan {

// Takes the window rectangle from the ControlBlock: W, R and the origin; every row pending.
void SetUpWindow(EditRun& run);

// Draws text row `row` (1..R) from the text, its line found by stepping from TopLine.
void DrawTextRow(EditRun& run, int row);
// Draws row CursorRow from the LineBuffer, from LineBuffer column fromCell to the right edge.
void DrawCurrentRow(EditRun& run, int fromCell);
// Draws rows RedrawFrom..R except CursorRow; with giveWay it stops as soon as a key is waiting
// and returns false.
bool DrawPendingRows(EditRun& run, bool giveWay);
inline void RedrawAllRows(EditRun& run) {
  run.st.RedrawFrom = 1;
}

// The video service's scroll over text rows fromRow..R, in the normal attribute.
void ScrollRowsUp(EditRun& run, int fromRow, int lines);
void ScrollRowsDown(EditRun& run, int fromRow, int lines);

// Labels, column and line number; skipped while a key is waiting.
void UpdateStatusRow(EditRun& run);
void PlaceCursor(EditRun& run);
// The cursor of the mode, as every input line shows it: a block in insert, half height in
// overtype.
void ShowModeCursor(EditRun& run);

// Host screen positions (from 1) of a window row and column (from 0).
inline int ScreenRow(const EditorState& st, int row) {
  return st.windowTop + row + 1;
}
inline int ScreenColumn(const EditorState& st, int column) {
  return st.windowLeft + column + 1;
}

}  // namespace korvan
