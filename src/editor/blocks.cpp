// Marking, showing, copying, moving and deleting the block of the current buffer.
#include "editor/blocks.h"

#include <algorithm>
#include <cstring>

#include "editor/display.h"
#include "editor/key_tables.h"
#include "editor/movement.h"
#include "editor/text_buffer.h"

namespace korvan {
namespace {

// A bound in the loaded line is held as its column; its text position is fixed when the line
// is stored, and until then the bound stands at the line start.
void MarkBound(EditRun& run, bool begin) {
  EditorState& st = run.st;
  int16_t& column = begin ? st.lineBlockBegin : st.lineBlockEnd;
  bool onlyThisRow = BlockShown(run) && IsLineColumn(column);
  column = static_cast<int16_t>(st.CursorCell);
  st.blockInLine |= begin ? kBeginInLine : kEndInLine;
  (begin ? st.blockBegin : st.blockEnd) = st.LineStart;
  if (!onlyThisRow) {
    run.cb.ModeFlags |= kBlockShownMode;
    RedrawAllRows(run);
  }
  DrawCurrentRow(run, st.FirstColumn);
}

bool InsideBlock(const EditorState& st, uint16_t position) {
  return st.blockBegin < position && position < st.blockEnd;
}

// Copy's steps up to the copy becoming the block. `done` tells whether it copied; `oldBegin` is
// the old block's begin as the insertion moved it. A move takes the view out of the text that
// goes away.
Flow CopyToInsertionPoint(EditRun& run, bool forMove, bool& done, uint16_t& oldBegin) {
  EditorState& st = run.st;
  done = false;
  if (!BlockShown(run)) return Flow::kContinue;
  uint16_t point = 0;
  if (Flow flow = TakeInsertionPoint(run, point); flow != Flow::kContinue) return flow;
  if (!BlockValid(st) || InsideBlock(st, point)) return Flow::kContinue;
  SetModified(run);
  const uint16_t begin = st.blockBegin, end = st.blockEnd;
  const auto length = static_cast<uint16_t>(end - begin);
  const bool viewInBlock = forMove && begin <= st.TopLine && st.TopLine < end;
  if (Flow flow = InsertRoom(run, point, length); flow != Flow::kContinue) return flow;
  // Once the room is made (a failure leaves the view as it was): the view starts at the block
  // end, as the insertion moved it.
  if (viewInBlock) st.TopLine = end > point ? static_cast<uint16_t>(end + length) : end;
  // The block's bytes moved up with the room when they lay at or after the point; its tracked
  // begin moved only when it lay after it (a begin at the point now marks the copy).
  const uint16_t source = begin >= point ? static_cast<uint16_t>(begin + length) : begin;
  std::memmove(run.text + point, run.text + source, length);
  oldBegin = begin > point ? source : begin;
  st.blockBegin = point;
  st.blockEnd = static_cast<uint16_t>(point + length);
  done = true;
  return Flow::kContinue;
}

}  // namespace

Flow TakeInsertionPoint(EditRun& run, uint16_t& point) {
  EditorState& st = run.st;
  point = PositionOfColumn(st, st.CursorCell);
  return StoreLine(run, std::max<int>(ContentEnd(st), st.CursorCell));
}

Flow MarkBlockBegin(EditRun& run) {
  MarkBound(run, true);
  return Flow::kContinue;
}

Flow MarkBlockEnd(EditRun& run) {
  MarkBound(run, false);
  return Flow::kContinue;
}

Flow MarkCurrentWord(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = WordRight(run); flow != Flow::kContinue) return flow;
  if (Flow flow = WordLeft(run); flow != Flow::kContinue) return flow;
  int cell = st.CursorCell;
  while (cell < kMaxContentColumns &&
         !IsDelimiterCell(run.keys.standardDelimiters, st.LineBuffer[cell])) {
    ++cell;
  }
  st.CursorCell = static_cast<uint16_t>(cell);
  KeepColumnVisible(run);
  MarkBound(run, false);
  if (Flow flow = WordLeft(run); flow != Flow::kContinue) return flow;
  MarkBound(run, true);
  return Flow::kContinue;
}

Flow ToggleBlockDisplay(EditRun& run) {
  run.cb.ModeFlags ^= kBlockShownMode;
  RedrawAllRows(run);
  DrawCurrentRow(run, run.st.FirstColumn);
  return Flow::kContinue;
}

Flow CopyBlock(EditRun& run) {
  bool done = false;
  uint16_t oldBegin = 0;
  if (Flow flow = CopyToInsertionPoint(run, false, done, oldBegin);
      flow != Flow::kContinue || !done) {
    return flow;
  }
  RedrawAllRows(run);
  PlaceWindow(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow MoveBlock(EditRun& run) {
  EditorState& st = run.st;
  bool done = false;
  uint16_t oldBegin = 0;
  if (Flow flow = CopyToInsertionPoint(run, true, done, oldBegin);
      flow != Flow::kContinue || !done) {
    return flow;
  }
  RemoveText(run, oldBegin, static_cast<uint16_t>(st.blockEnd - st.blockBegin));
  // The removal leaves the view at the old block begin, which may lie inside a line.
  st.TopLine = LineStartOf(run, st.TopLine);
  RedrawAllRows(run);
  return GoToPosition(run, st.blockBegin);
}

Flow DeleteBlock(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  if (!BlockShown(run)) return Flow::kContinue;
  SetModified(run);
  st.LineStart = LineStartOf(run, st.blockBegin);
  uint16_t& previous = st.PreviousPositions[0].lineStart;
  if (InsideBlock(st, previous)) previous = st.LineStart;
  PlaceWindow(run);
  if (st.blockEnd < st.blockBegin) return Flow::kContinue;
  RemoveText(run, st.blockBegin, static_cast<uint16_t>(st.blockEnd - st.blockBegin));
  st.blockBegin = st.blockEnd = st.LineStart;
  RedrawAllRows(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

}  // namespace korvan
