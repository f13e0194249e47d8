// Inserting and deleting within the LineBuffer, and splitting and joining lines in the text.
#include "editor/editing_commands.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "editor/display.h"
#include "editor/key_input.h"
#include "editor/key_tables.h"
#include "editor/movement.h"
#include "editor/status_messages.h"
#include "editor/text_buffer.h"
#include "editor/text_encoding.h"
#include "platform/cp437.h"

namespace korvan {
namespace {

bool InsertMode(const EditRun& run) {
  return (run.cb.ModeFlags & kInsertMode) != 0;
}

// The LineBuffer before a change that may not fit: an insertion that would push content past
// column 247 is refused whole, with the bell, rather than losing the cells pushed out.
struct LineSnapshot {
  explicit LineSnapshot(const EditorState& st)
      : cells(st.LineBuffer),
        begin(st.lineBlockBegin),
        end(st.lineBlockEnd),
        cursor(st.CursorCell) {}
  void Restore(EditRun& run) const {
    EditorState& st = run.st;
    st.LineBuffer = cells;
    st.lineBlockBegin = begin;
    st.lineBlockEnd = end;
    st.CursorCell = cursor;
  }
  std::array<LineCell, kLineBufferBytes> cells;
  int16_t begin, end;
  uint16_t cursor;
};

// Lays out the LineBuffer after an insertion into it and keeps the change only when the line
// still fits its columns (else the bell) and the text (else "ERROR: Out of space"): a line the
// text cannot take back would make every key that ends the run fail.
Flow KeepInsertion(EditRun& run, const LineSnapshot& before, int fromCell) {
  if (!Renormalize(run, fromCell)) {
    before.Restore(run);
    Bell(run);
    return Flow::kContinue;
  }
  if (!LineFitsText(run)) {
    before.Restore(run);
    DrawCurrentRow(run, fromCell);
    return FailWith(run, "ERROR: Out of space");
  }
  KeepColumnVisible(run);
  return Flow::kContinue;
}

// Inserts CR LF at the cursor's text position; the window's rows from `openRow` down move one
// row down.
Flow SplitLine(EditRun& run, int openRow) {
  EditorState& st = run.st;
  const uint16_t splitAt = CursorTextPosition(st);
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  if (Flow flow = InsertRoom(run, splitAt, 2); flow != Flow::kContinue) {
    LoadLine(run);
    return flow;
  }
  run.text[splitAt] = kCR;
  run.text[splitAt + 1] = kLF;
  ScrollRowsDown(run, openRow, 1);
  return Flow::kContinue;
}

// Removes the CR LF at `at`, joining the next line to the current one, and shows the change.
void JoinNextLine(EditRun& run, uint16_t at) {
  EditorState& st = run.st;
  RemoveText(run, at, 2);
  ScrollRowsUp(run, st.CursorRow, 1);
  DrawTextRow(run, st.textRows);
  LoadLine(run);
  DrawCurrentRow(run, st.FirstColumn);
}

// A held line changes in the text, which holds it whole: the bytes from `from` to its CR go, and
// its CR LF too when `withLineEnd` and a line follows. It is loaded again by the command loop.
void RemoveFromHeldLine(EditRun& run, uint16_t from, bool withLineEnd) {
  EditorState& st = run.st;
  const uint16_t cr = LineEndCr(run, st.LineStart);
  const bool joins = withLineEnd && NextLine(run, st.LineStart);
  st.LineLoaded = false;
  st.lineHeld = false;
  RemoveText(run, from, static_cast<uint16_t>(cr - from + (joins ? 2 : 0)));
  RedrawAllRows(run);
}

Flow AligningTab(EditRun& run) {
  EditorState& st = run.st;
  if (st.LineStart == 0) return Flow::kContinue;
  const uint16_t remembered = st.CursorCell;
  const uint8_t row = st.CursorRow;
  st.screenOutput = false;
  Flow flow = StoreLine(run);
  uint16_t own = st.LineStart;
  uint16_t column = remembered;
  // The previous line is only looked at: Word right stores it as it stands.
  st.commandEdits = false;
  if (flow == Flow::kContinue) {
    const uint16_t previous = *PreviousLine(run, own);
    st.LineStart = previous;
    LoadLine(run);
    st.spaceDelimiters = true;
    st.CursorCell = remembered;
    flow = WordRightMove(run);
    st.spaceDelimiters = false;
    column = st.CursorCell;
    // Word right changed no line it passed: the loaded one is dropped, not stored, and the own
    // line is found again from the previous one.
    st.LineLoaded = false;
    own = *NextLine(run, previous);
  }
  st.spaceDelimiters = false;
  st.commandEdits = true;
  st.LineStart = own;
  st.CursorRow = row;
  LoadLine(run);
  st.screenOutput = true;
  if (flow != Flow::kContinue) {
    st.CursorCell = remembered;
    return flow;
  }
  if (!InsertMode(run) || column <= remembered) {
    st.CursorCell = column;
    if (!InsertMode(run)) DrawCurrentRow(run, st.FirstColumn);
    KeepColumnVisible(run);
    return Flow::kContinue;
  }
  // A refused insertion leaves the cursor where the command found it.
  st.CursorCell = remembered;
  LineSnapshot before(st);
  for (int i = remembered; i < column; ++i) OpenCell(st, remembered);
  st.CursorCell = column;
  return KeepInsertion(run, before, st.FirstColumn);
}

// The cell at `column` is about to be overtyped: the rest of a UTF-8 character kept as bytes that
// starts there goes with it.
void OvertypeWhole(EditorState& st, int column) {
  const CharacterCells over = CharacterAt(st, column);
  if (over.first != column) return;
  for (int i = 1; i < over.count; ++i) RemoveCell(st, column + 1);
}

}  // namespace

Flow TypeCharacter(EditRun& run, uint8_t ch) {
  EditorState& st = run.st;
  SetModified(run);
  if (st.CursorCell >= kMaxContentColumns) {
    Bell(run);
    return Flow::kContinue;
  }
  LineSnapshot before(st);
  int at = st.CursorCell;
  if (InsertMode(run)) {
    OpenCell(st, at);
  } else {
    OvertypeWhole(st, at);
  }
  st.LineBuffer[at] = ch;
  ++st.CursorCell;
  return KeepInsertion(run, before, at);
}

namespace {

// The cells of one character, put in at the cursor as one change: in overtype mode the first
// takes the cursor's cell, the rest are inserted after it.
Flow TypeCells(EditRun& run, std::span<const uint8_t> cells) {
  EditorState& st = run.st;
  SetModified(run);
  if (st.CursorCell + cells.size() > kMaxContentColumns) {
    Bell(run);
    return Flow::kContinue;
  }
  LineSnapshot before(st);
  const int at = st.CursorCell;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int column = at + static_cast<int>(i);
    if (InsertMode(run) || i > 0) {
      OpenCell(st, column);
    } else {
      OvertypeWhole(st, column);
    }
    st.LineBuffer[column] = cells[i];
  }
  st.CursorCell = static_cast<uint16_t>(at + cells.size());
  return KeepInsertion(run, before, at);
}

Flow TypeUtf8(EditRun& run, char32_t codePoint) {
  std::vector<uint8_t> bytes;
  AppendUtf8Bytes(bytes, codePoint);
  return TypeCells(run, bytes);
}

}  // namespace

Flow TypeKeyCharacter(EditRun& run, uint8_t ch) {
  if (ch >= 0x80 && run.st.fileEncoding == kUtf8BytesText) {
    return TypeUtf8(run, Cp437ToUnicode(ch));
  }
  return TypeCharacter(run, ch);
}

Flow TypeWideCharacter(EditRun& run) {
  // A macro plays the key back without its character, which no key word holds.
  if (run.st.fileEncoding == kUtf8BytesText && run.st.typedCodePoint != 0) {
    return TypeUtf8(run, run.st.typedCodePoint);
  }
  Bell(run);
  ShowWarning(run, "Character outside code page 437 not taken");
  return Flow::kContinue;
}

Flow NewLine(EditRun& run) {
  EditorState& st = run.st;
  if (!InsertMode(run)) {
    if (Flow flow = LineDown(run); flow != Flow::kContinue) return flow;
    st.CursorCell = 0;
    KeepColumnVisible(run);
    return Flow::kContinue;
  }
  SetModified(run);
  if (Flow flow = SplitLine(run, st.CursorRow + 1); flow != Flow::kContinue) return flow;
  LoadLine(run);
  DrawCurrentRow(run, st.FirstColumn);
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  // Storing the part before the cursor drops its trailing blanks, so the part after it is
  // found from the stored line rather than from where the split was made.
  const uint16_t above = st.LineStart;
  st.LineStart = *NextLine(run, above);
  st.CursorCell = 0;
  KeepColumnVisible(run);
  PlaceWindow(run);
  LoadLine(run);
  DrawCurrentRow(run, st.FirstColumn);
  if ((run.cb.ModeFlags & kAutoIndentMode) && run.text[above] == ' ') return AligningTab(run);
  return Flow::kContinue;
}

Flow InsertLine(EditRun& run) {
  EditorState& st = run.st;
  SetModified(run);
  if (Flow flow = SplitLine(run, st.CursorRow); flow != Flow::kContinue) return flow;
  if (st.CursorRow < st.textRows) DrawTextRow(run, st.CursorRow + 1);
  return Flow::kContinue;
}

Flow Tab(EditRun& run) {
  SetModified(run);
  if (run.cb.ModeFlags & kFixedTabsMode) return TypeCharacter(run, kTab);
  return AligningTab(run);
}

Flow InsertControlChar(EditRun& run) {
  if (!KeyWaiting(run)) EchoSequence(run);
  uint8_t key = ReadKey(run);
  if (key == ' ') return Flow::kContinue;
  if (key == 0 && TakeWideCharacterScan(run)) return TypeWideCharacter(run);
  return TypeCharacter(run, key);
}

Flow DeleteCharacter(EditRun& run) {
  EditorState& st = run.st;
  SetModified(run);
  const CharacterCells here = CharacterAt(st, st.CursorCell);
  st.CursorCell = static_cast<uint16_t>(here.first);
  for (int i = 0; i < here.count; ++i) RemoveCell(st, here.first);
  KeepColumnVisible(run);
  Renormalize(run, st.CursorCell);
  return Flow::kContinue;
}

Flow DeleteLeftCharacter(EditRun& run) {
  EditorState& st = run.st;
  if (st.CursorCell == 0) {
    if (!PreviousLine(run, st.LineStart)) return Flow::kContinue;
    if (Flow flow = LineUp(run); flow != Flow::kContinue) return flow;
    EndOfLine(run);
    return DeleteWordRight(run);
  }
  SetModified(run);
  int c = st.CursorCell - 1;
  while (c > 0 && st.LineBuffer[c] == kFillerCell) RemoveCell(st, c--);
  const CharacterCells left = CharacterAt(st, c);
  st.CursorCell = static_cast<uint16_t>(left.first);
  for (int i = 0; i < left.count; ++i) RemoveCell(st, left.first);
  KeepColumnVisible(run);
  Renormalize(run, st.CursorCell);
  return Flow::kContinue;
}

Flow DeleteWordRight(EditRun& run) {
  EditorState& st = run.st;
  SetModified(run);
  int end = ContentEnd(st);
  if (st.CursorCell >= end) {
    uint16_t crAt = PositionOfColumn(st, st.CursorCell);
    if (Flow flow = StoreLine(run, st.CursorCell); flow != Flow::kContinue) return flow;
    if (NextLine(run, st.LineStart)) {
      JoinNextLine(run, crAt);
    } else {
      LoadAndDrawLine(run);
    }
    return Flow::kContinue;
  }
  const LineCell* cells = st.LineBuffer.data();
  int at = st.CursorCell;
  if (cells[at] == ' ') {
    while (cells[at] == ' ' && end > at) RemoveCell(st, at), --end;
  } else if (IsDelimiterCell(run.keys.standardDelimiters, cells[at])) {
    RemoveCell(st, at);
  } else {
    while (!IsDelimiterCell(run.keys.standardDelimiters, cells[at]) && end > at) {
      RemoveCell(st, at), --end;
    }
  }
  KeepColumnVisible(run);
  Renormalize(run, st.CursorCell);
  return Flow::kContinue;
}

Flow DeleteToEndOfLine(EditRun& run) {
  EditorState& st = run.st;
  SetModified(run);
  if (st.lineHeld) {
    RemoveFromHeldLine(run, PositionOfColumn(st, std::min<int>(st.CursorCell, st.lineEndColumn)),
                       false);
    return Flow::kContinue;
  }
  auto cursor = static_cast<int16_t>(st.CursorCell);
  if (IsLineColumn(st.lineBlockBegin) && st.lineBlockBegin > cursor) st.lineBlockBegin = cursor;
  if (IsLineColumn(st.lineBlockEnd) && st.lineBlockEnd > cursor) st.lineBlockEnd = cursor;
  std::fill(st.LineBuffer.begin() + cursor, st.LineBuffer.begin() + kLineCells, LineCell{' '});
  Renormalize(run, cursor);
  return Flow::kContinue;
}

Flow DeleteLine(EditRun& run) {
  EditorState& st = run.st;
  SetModified(run);
  st.CursorCell = 0;
  KeepColumnVisible(run);
  if (st.lineHeld) {
    RemoveFromHeldLine(run, st.LineStart, true);
    return Flow::kContinue;
  }
  DeleteToEndOfLine(run);
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  if (NextLine(run, st.LineStart)) {
    JoinNextLine(run, st.LineStart);
  } else {
    LoadAndDrawLine(run);
  }
  return Flow::kContinue;
}

Flow UndoLineChanges(EditRun& run) {
  SetModified(run);
  LoadAndDrawLine(run);
  return Flow::kContinue;
}

Flow ToggleInsert(EditRun& run) {
  run.cb.ModeFlags ^= kInsertMode;
  run.st.statusDrawn = false;
  ShowModeCursor(run);
  return Flow::kContinue;
}

Flow ToggleAutoIndent(EditRun& run) {
  run.cb.ModeFlags ^= kAutoIndentMode;
  run.st.statusDrawn = false;
  return Flow::kContinue;
}

Flow ToggleFixedTabs(EditRun& run) {
  run.cb.ModeFlags ^= kFixedTabsMode;
  run.st.statusDrawn = false;
  return Flow::kContinue;
}

}  // namespace korvan
