// PlaceWindow, KeepColumnVisible, GoToPosition and the movement commands.
#include "editor/movement.h"

#include <algorithm>

#include "editor/display.h"
#include "editor/key_tables.h"
#include "editor/status_messages.h"
#include "editor/text_buffer.h"

namespace korvan {
namespace {

// Lines from `from` down to `to` (from <= to), counting no further than `limit`.
int LinesBetween(const EditRun& run, uint16_t from, uint16_t to, int limit) {
  int k = 0;
  for (uint16_t line = from; line < to && k < limit; ++k) {
    std::optional<uint16_t> next = NextLine(run, line);
    // The end of the text also stops the count, so `to` may lie beyond the last line, as
    // ScrollDown uses it.
    if (!next) break;
    line = *next;
  }
  return k;
}

// Stops at the first line when fewer than `count` lines lie above, so callers need no check of
// their own.
uint16_t LinesUp(const EditRun& run, uint16_t line, int count) {
  for (; count > 0; --count) {
    std::optional<uint16_t> previous = PreviousLine(run, line);
    if (!previous) break;
    line = *previous;
  }
  return line;
}

// Stops at the last line in the same way.
uint16_t LinesDown(const EditRun& run, uint16_t line, int count) {
  for (; count > 0; --count) {
    std::optional<uint16_t> next = NextLine(run, line);
    if (!next) break;
    line = *next;
  }
  return line;
}

bool IsWordDelimiter(const EditRun& run, LineCell cell) {
  return IsDelimiterCell(
      run.st.spaceDelimiters ? run.keys.spaceDelimiters : run.keys.standardDelimiters, cell);
}

// Makes the next (or previous) line current, if there is one: the line is stored, placed and
// loaded. The neighbour is found after storing, which may change the current line's length.
Flow MoveToNeighbour(EditRun& run, bool down, bool& moved) {
  EditorState& st = run.st;
  // Looked up before the store, so that at the first or last line nothing is stored and the line
  // stays loaded.
  moved = (down ? NextLine(run, st.LineStart) : PreviousLine(run, st.LineStart)).has_value();
  if (!moved) return Flow::kContinue;
  // Cleared so that afterwards it tells whether this one step moved the view.
  st.windowMoved = false;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  st.LineStart = *(down ? NextLine(run, st.LineStart) : PreviousLine(run, st.LineStart));
  PlaceWindow(run, down);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

// Stores the line and makes `line` current, placed and loaded.
Flow JumpToLine(EditRun& run, uint16_t line) {
  // `line` was found before this store, so it must not depend on the current line's length: a
  // start at or above the current line is fine, one below it needs a store beforehand.
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  run.st.LineStart = line;
  PlaceWindow(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow GotoMarker(EditRun& run, int marker) {
  // Stored first, so that the marker is read as the store leaves it.
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  return GoToPosition(run, run.st.PlaceMarkers[marker]);
}

Flow SetMarker(EditRun& run, int marker) {
  run.st.PlaceMarkers[marker] = CursorTextPosition(run.st);
  return Flow::kContinue;
}

}  // namespace

// Brings the current line into the window by setting TopLine and CursorRow, with the least drawing
// that does it: nothing, a scroll, or a full redraw. LineStart must already be the start of a
// line. The last text row is kept free below the cursor, so with 23 rows the cursor's lowest row
// is 22. Without screen output neither field changes.
void PlaceWindow(EditRun& run, bool oneLineDown) {
  EditorState& st = run.st;
  if (!st.screenOutput) return;
  const int rows = st.textRows;
  const int lowRow = std::max(rows - 1, 1);
  if (st.LineStart == st.TopLine) {
    st.CursorRow = 1;
    return;
  }
  if (st.LineStart < st.TopLine) {
    bool oneAbove = NextLine(run, st.LineStart) == st.TopLine;
    st.TopLine = st.LineStart;
    st.CursorRow = 1;
    st.windowMoved = true;
    if (oneAbove && rows > 1) {
      // Scrolling opens row 1 without drawing it; the caller draws it, through LoadAndDrawLine or,
      // in ScrollUp, DrawTextRow.
      ScrollRowsDown(run, 1, 1);
    } else {
      RedrawAllRows(run);
    }
    return;
  }
  // Counting stops at rows + 2, since any line further down is handled alike; a distant jump does
  // not walk the whole text.
  int k = LinesBetween(run, st.TopLine, st.LineStart, rows + 2);
  // The row the line would have under the present TopLine.
  int n = k + 1;
  if (n < rows) {
    st.CursorRow = static_cast<uint8_t>(n);
    return;
  }
  st.windowMoved = true;
  // A single step down: with 23 rows the line moves from row 23 to row 22, and the newly opened
  // row 23 is drawn at once.
  if (n == rows && oneLineDown && rows > 1) {
    st.TopLine = LinesDown(run, st.TopLine, 1);
    ScrollRowsUp(run, 1, 1);
    st.CursorRow = static_cast<uint8_t>(lowRow);
    DrawTextRow(run, rows);
    return;
  }
  if (n <= rows + 1 && rows > 2) {
    // The scroll that puts the line on row rows - 1: with 23 rows, 1 for n = 23 and 2 for n = 24.
    int d = n - rows + 1;
    // Rows still to be redrawn move up with the scroll. With RedrawFrom at d or less the new value
    // would fall below row 1, so the full redraw is taken instead.
    if (st.RedrawFrom > d) {
      st.TopLine = LinesDown(run, st.TopLine, d);
      ScrollRowsUp(run, 1, d);
      // The redraw must also reach the rows the scroll opened, which start at rows - d + 1: with
      // 23 rows and d = 2, a RedrawFrom of 10 becomes 8, and one of 24 becomes 22.
      st.RedrawFrom = static_cast<uint8_t>(std::min(st.RedrawFrom - d, rows - d + 1));
      st.CursorRow = static_cast<uint8_t>(lowRow);
      return;
    }
  }
  // Far jumps put the line on row rows - 1 as well. Near the start of the text fewer lines lie
  // above it, so the row is counted rather than assumed.
  st.TopLine = LinesUp(run, st.LineStart, std::max(rows - 2, 0));
  st.CursorRow = static_cast<uint8_t>(LinesBetween(run, st.TopLine, st.LineStart, rows) + 1);
  RedrawAllRows(run);
}

void KeepColumnVisible(EditRun& run) {
  EditorState& st = run.st;
  int width = st.lastColumn;
  int d = st.CursorCell - st.FirstColumn;
  int first = st.FirstColumn;
  if (d < 0) {
    first = st.CursorCell;
  } else if (d >= width) {
    // The smallest shift that shows the cursor, leaving it in the last visible column: width 79
    // and cell 80 give a first column of 2 and screen column 78.
    first = st.CursorCell - width + 1;
  } else {
    st.cursorScreenColumn = static_cast<uint8_t>(d);
    return;
  }
  st.FirstColumn = static_cast<uint8_t>(first);
  st.cursorScreenColumn = static_cast<uint8_t>(st.CursorCell - first);
  // A sideways shift changes every row; the current one is drawn separately, and only while a line
  // is loaded.
  RedrawAllRows(run);
  if (st.LineLoaded) DrawCurrentRow(run, st.FirstColumn);
}

// Makes the line holding `position` current and puts the cursor on it. Loading may split a long
// line by adding two bytes to the text, so the loop runs until a load leaves the text's end alone
// or the position lies before the split. The places of the splits go to `splits`, in the order
// they were made.
Flow GoToPosition(EditRun& run, uint16_t position, std::vector<uint16_t>* splits) {
  EditorState& st = run.st;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  for (;;) {
    // Capped on each pass, so a position beyond the text leads to its end.
    position = std::min(position, TextEndCr(run));
    st.LineStart = LineStartOf(run, position);
    PlaceWindow(run);
    const uint16_t endBefore = st.textEnd;
    LoadAndDrawLine(run);
    if (st.textEnd == endBefore) break;
    const auto split = static_cast<uint16_t>(st.LineStart + st.LineBytes - 1);
    if (splits != nullptr) splits->push_back(split);
    if (position < split) break;
    // The two added bytes pushed the target along: with a split at 1249, position 1300 becomes
    // 1302 and its line is loaded next, while 1200 stays in the first part.
    position = static_cast<uint16_t>(position + 2);
    // The first part is as the text has it: going on to the next line needs no store.
    st.LineLoaded = false;
  }
  // Only now is the line holding the position loaded, which the column is worked out from.
  st.CursorCell = static_cast<uint16_t>(ColumnOfPosition(st, position));
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow CharacterLeft(EditRun& run) {
  EditorState& st = run.st;
  if (st.CursorCell == 0) return Flow::kContinue;
  --st.CursorCell;
  while (st.CursorCell > 0 && st.LineBuffer[st.CursorCell] == kFillerCell) --st.CursorCell;
  // A character may cover several cells, and the cursor must rest on its first. At column 0 the
  // command does nothing rather than go to the previous line.
  st.CursorCell = static_cast<uint16_t>(CharacterAt(st, st.CursorCell).first);
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow CharacterRight(EditRun& run) {
  EditorState& st = run.st;
  if (st.CursorCell >= kMaxContentColumns) return Flow::kContinue;
  const CharacterCells here = CharacterAt(st, st.CursorCell);
  // Steps over all the cells of the character: one at column 8 that is two cells wide leads to
  // column 10. Nothing stops at the content's end, so the cursor may move on into the blank part.
  st.CursorCell = static_cast<uint16_t>(std::min(here.first + here.count, kMaxContentColumns));
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow WordLeft(EditRun& run) {
  EditorState& st = run.st;
  // Starts left of the cursor, so that from the first letter of a word the previous word is found:
  // in "foo bar", cell 4 leads to cell 0.
  int i = st.CursorCell - 1;
  while (i >= 0 && IsWordDelimiter(run, st.LineBuffer[i])) --i;
  // Only delimiters lay to the left: the cursor goes to the end of the previous line, not to a
  // word in it.
  if (i < 0) {
    bool moved = false;
    if (Flow flow = MoveToNeighbour(run, false, moved); flow != Flow::kContinue) return flow;
    if (!moved) return Flow::kContinue;
    st.CursorCell = static_cast<uint16_t>(std::min(ContentEnd(st), kLineCells - 1));
  } else {
    while (i > 0 && !IsWordDelimiter(run, st.LineBuffer[i - 1])) --i;
    st.CursorCell = static_cast<uint16_t>(i);
  }
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow WordRightMove(EditRun& run) {
  EditorState& st = run.st;
  const LineCell* cells = st.LineBuffer.data();
  // Taken before the scan: the command leaves the line at once only if the cursor already stood at
  // the content's end.
  bool atEnd = st.CursorCell >= ContentEnd(st);
  int i = st.CursorCell;
  while (i < kMaxContentColumns && !IsWordDelimiter(run, cells[i])) ++i;
  for (;;) {
    if (i < kMaxContentColumns) {
      while (i < kMaxContentColumns && IsWordDelimiter(run, cells[i])) ++i;
      if (i < kMaxContentColumns) break;
      // With no further word, the first call stops at the end of the content and the next one goes
      // on to the following line.
      if (!atEnd) {
        i = ContentEnd(st);
        break;
      }
    }
    bool moved = false;
    if (Flow flow = MoveToNeighbour(run, true, moved); flow != Flow::kContinue) return flow;
    // On the last line the cursor stays where it is, which is column 0 if empty lines were crossed
    // on the way.
    if (!moved) {
      i = st.CursorCell;
      break;
    }
    st.CursorCell = 0;
    i = 0;
    // An empty line is passed over, but one holding only delimiters, such as ");", stops the
    // cursor at its end. A word at column 0 is found because the scan no longer skips a word
    // first.
    atEnd = ContentEnd(st) == 0;
  }
  st.CursorCell = static_cast<uint16_t>(i);
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow WordRight(EditRun& run) {
  return WordRightMove(run);
}

Flow LineUp(EditRun& run) {
  bool moved = false;
  return MoveToNeighbour(run, false, moved);
}

Flow LineDown(EditRun& run) {
  bool moved = false;
  return MoveToNeighbour(run, true, moved);
}

Flow ScrollUp(EditRun& run) {
  EditorState& st = run.st;
  if (st.TopLine == 0) return Flow::kContinue;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  uint16_t line = st.LineStart;
  // On the lowest cursor row the line would slide out of the cursor's range as the view moves, so
  // the cursor goes up a line with it.
  if (st.CursorRow >= st.textRows - 1) line = LinesUp(run, line, 1);
  // The line above the window is made current for a moment only, so that PlaceWindow scrolls to
  // it; the real line is put back below.
  st.LineStart = LinesUp(run, st.TopLine, 1);
  PlaceWindow(run);
  DrawTextRow(run, 1);  // the row the view scrolled open; its line is never loaded
  st.LineStart = line;
  PlaceWindow(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow ScrollDown(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  uint16_t remembered = st.LineStart;
  // FFFFh stands for no target: the count ends at the last line or at the bottom row.
  int below = LinesBetween(run, st.TopLine, 0xFFFF, st.textRows - 1);
  // The line on the bottom row is made current for a moment, which makes PlaceWindow scroll by
  // one. If the text ends above that row, the view stays.
  st.LineStart = LinesDown(run, st.TopLine, st.textRows - 1);
  PlaceWindow(run, true);
  if (below < st.textRows - 1 || remembered >= st.TopLine) {
    st.LineStart = remembered;
  } else {
    // The cursor's line was the old top line and has scrolled off, so the line after it, now the
    // top one, takes over.
    st.LineStart = LinesDown(run, remembered, 1);
  }
  PlaceWindow(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow PageUp(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  // The window and the cursor's line move by the same count, which keeps the cursor's row unless
  // the text's start cuts one of them short. One line of the old view remains: 23 rows move by 22.
  st.TopLine = LinesUp(run, st.TopLine, st.textRows - 1);
  st.LineStart = LinesUp(run, st.LineStart, st.textRows - 1);
  PlaceWindow(run);
  RedrawAllRows(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow PageDown(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  st.TopLine = LinesDown(run, st.TopLine, st.textRows - 1);
  st.LineStart = LinesDown(run, st.LineStart, st.textRows - 1);
  PlaceWindow(run);
  RedrawAllRows(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow BeginningOfLine(EditRun& run) {
  run.st.CursorCell = 0;
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow EndOfLine(EditRun& run) {
  // The cap keeps the cursor within the line buffer when the content fills it.
  run.st.CursorCell = static_cast<uint16_t>(std::min(ContentEnd(run.st), kLineCells - 1));
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow TopOfScreen(EditRun& run) {
  if (run.st.LineStart == run.st.TopLine) return Flow::kContinue;
  return JumpToLine(run, run.st.TopLine);
}

Flow BottomOfScreen(EditRun& run) {
  // Storing may shift the starts of the lines below, so it comes before the walk down to the
  // target.
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  return JumpToLine(run, LinesDown(run, run.st.TopLine, std::max(run.st.textRows - 2, 0)));
}

Flow TopOfFile(EditRun& run) {
  EditorState& st = run.st;
  // Asked for while the old TopLine is still known: once both fields are 0, PlaceWindow finds the
  // line on row 1 and redraws nothing.
  if (st.TopLine != 0) RedrawAllRows(run);
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  st.LineStart = st.TopLine = 0;
  PlaceWindow(run);
  LoadAndDrawLine(run);
  st.CursorCell = 0;
  KeepColumnVisible(run);
  return Flow::kContinue;
}

Flow BottomOfFile(EditRun& run) {
  // The store may change the text's length, so the end is taken after it.
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  return GoToPosition(run, TextEndCr(run));
}

Flow ErrorPosition(EditRun& run) {
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  return FailWith(run, "*** No Errors Found");
}

Flow GotoBeginningOfBlock(EditRun& run) {
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  return GoToPosition(run, run.st.blockBegin);
}

Flow GotoEndOfBlock(EditRun& run) {
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  return GoToPosition(run, run.st.blockEnd);
}

Flow PreviousPositionCmd(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  const PreviousPosition older = st.PreviousPositions[1];
  // The text may have changed since the place was noted, so the old line start is capped and
  // brought back to the start of the line that now holds it.
  st.LineStart = LineStartOf(run, std::min(older.lineStart, TextEndCr(run)));
  st.CursorCell = std::min<uint16_t>(older.cell, kLineCells - 1);
  KeepColumnVisible(run);
  PlaceWindow(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow GotoPlaceMarker0(EditRun& run) {
  return GotoMarker(run, 0);
}
Flow GotoPlaceMarker1(EditRun& run) {
  return GotoMarker(run, 1);
}
Flow GotoPlaceMarker2(EditRun& run) {
  return GotoMarker(run, 2);
}
Flow GotoPlaceMarker3(EditRun& run) {
  return GotoMarker(run, 3);
}
Flow SetPlaceMarker0(EditRun& run) {
  return SetMarker(run, 0);
}
Flow SetPlaceMarker1(EditRun& run) {
  return SetMarker(run, 1);
}
Flow SetPlaceMarker2(EditRun& run) {
  return SetMarker(run, 2);
}
Flow SetPlaceMarker3(EditRun& run) {
  return SetMarker(run, 3);
}

Flow Done(EditRun& run) {
  run.exitCode = kExitDone;
  return Flow::kEndRun;
}

}  // namespace korvan
