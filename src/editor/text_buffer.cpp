// ChangeText, LoadLine, StoreLine, Renormalize and line navigation.
#include "editor/text_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "editor/display.h"
#include "editor/status_messages.h"
#include "editor/syntax_lines.h"
#include "editor/text_encoding.h"
#include "editor/undo_steps.h"

namespace korvan {
namespace {

// The text is one flat byte array that ends in a CR and a sentinel at textEnd. The line under edit
// lives apart from it in the LineBuffer, one cell per column, a TAB being followed by fillers.
// LoadLine copies a line into the cells, commands change them, and StoreLine writes them back,
// resizing the text through InsertRoom and RemoveText, which also shift the tracked positions.
// While a line is loaded, block bounds inside it are kept as columns, and StoreLine turns them
// back into positions.
constexpr int kLowSpace = 500;
constexpr int kSplitColumn = 242;

// A bound on the changed column moves right when a cell opens there but stays when that cell is
// removed, so it then marks the cell that slides in. With a bound at 10, opening column 10 gives
// 11, removing column 10 leaves 10 and removing column 9 gives 9. Bounds outside the line are left
// alone.
void ShiftBound(int16_t& bound, int column, int delta) {
  if (!IsLineColumn(bound)) return;
  if (delta > 0 && column <= bound) bound = static_cast<int16_t>(std::min(bound + 1, 249));
  if (delta < 0 && column < bound) --bound;
}

}  // namespace

Flow InsertRoom(EditRun& run, uint16_t p, uint16_t n, uint16_t allowance) {
  EditorState& st = run.st;
  uint32_t newEnd = uint32_t{st.textEnd} + n;
  if (newEnd > uint32_t{run.cb.TextLimit} + allowance) return FailWith(run, "ERROR: Out of space");
  WarnIfLittleRoom(run, newEnd);
  UndoRecordChange(run, p, 0, n);
  std::memmove(run.text + p + n, run.text + p, st.textEnd - p + 1u);
  st.textEnd = static_cast<uint16_t>(newEnd);
  TrackInsertion(st, p, n);
  return Flow::kContinue;
}

void WarnIfLittleRoom(EditRun& run, uint32_t newEnd) {
  if (newEnd + kLowSpace > run.cb.TextLimit) {
    // The subtraction is signed because a split may take the end past TextLimit; the result is
    // then shown as 0. With a limit of 60000, an end at 59600 reports 400, while exactly 500 left
    // gives no warning.
    int left = std::max<int>(0, static_cast<int>(run.cb.TextLimit) - static_cast<int>(newEnd));
    ShowWarning(run, "WARNING: " + std::to_string(left) + " byte(s) left");
  }
}

void RemoveText(EditRun& run, uint16_t p, uint16_t n) {
  EditorState& st = run.st;
  UndoRecordChange(run, p, n, 0);
  std::memmove(run.text + p, run.text + p + n, st.textEnd + 1u - (p + n));
  st.textEnd = static_cast<uint16_t>(st.textEnd - n);
  TrackRemoval(st, p, n);
}

void TrackOverwrite(EditorState& st, uint16_t p) {
  if (p < st.linesCountedTo) st.linesCountValid = false;
  ForgetSyntaxFrom(st.syntax, p);
}

void TrackInsertion(EditorState& st, uint16_t p, uint16_t n) {
  TrackOverwrite(st, p);
  for (uint16_t* tracked : TrackedPositions(st)) {
    // A position equal to p stays in front of the new bytes: 3 bytes inserted at 20 leave 20 alone
    // and move 21 to 24.
    if (*tracked > p) *tracked = static_cast<uint16_t>(*tracked + n);
  }
}

void TrackRemoval(EditorState& st, uint16_t p, uint16_t n) {
  TrackOverwrite(st, p);
  for (uint16_t* tracked : TrackedPositions(st)) {
    // Removing 5 bytes at 10 takes 20 to 15, and both 15 and 12 to 10; 10 and below stay.
    if (*tracked >= p + n) {
      *tracked = static_cast<uint16_t>(*tracked - n);
    } else if (*tracked > p) {
      *tracked = p;
    }
  }
}

uint16_t LineEndCr(const EditRun& run, uint16_t lineStart) {
  const uint8_t* text = run.text;
  const uint16_t last = TextEndCr(run);
  for (uint16_t at = lineStart; at < last; ++at) {
    const void* cr = std::memchr(text + at, kCR, last - at);
    if (cr == nullptr) break;
    at = static_cast<uint16_t>(static_cast<const uint8_t*>(cr) - text);
    if (text[at + 1] == kLF) return at;
  }
  // The CR that ends the text stands at `last`, outside the search, so it is the answer when no
  // earlier CR LF is found. A lineStart already beyond it comes back unchanged.
  return std::max(lineStart, last);
}

uint32_t CountLineEnds(const uint8_t* text, uint16_t from, uint16_t to) {
  uint32_t count = 0;
  for (const uint8_t* lf = text + from; lf < text + to; ++lf) {
    lf = static_cast<const uint8_t*>(std::memchr(lf, kLF, text + to - lf));
    if (lf == nullptr) break;
    // The CR may lie just before `from`, so adjoining ranges add up without losing or doubling a
    // pair that straddles them.
    count += lf > text && lf[-1] == kCR;
  }
  return count;
}

bool LoadLine(EditRun& run) {
  EditorState& st = run.st;
  LineCell* cells = st.LineBuffer.data();
  for (;;) {
    st.blockInLine = 0;
    st.lineBlockBegin = st.lineBlockEnd = kBeforeLine;
    const uint16_t cr = LineEndCr(run, st.LineStart);
    uint32_t pos = st.LineStart;
    int col = 0;
    auto noteBounds = [&] {
      if (pos == st.blockBegin)
        st.lineBlockBegin = static_cast<int16_t>(col), st.blockInLine |= kBeginInLine;
      if (pos == st.blockEnd)
        st.lineBlockEnd = static_cast<int16_t>(col), st.blockInLine |= kEndInLine;
    };
    for (; pos < cr && col < kMaxContentColumns; ++pos) {
      noteBounds();
      uint8_t byte = run.text[pos];
      cells[col++] = byte;
      if (byte == kTab) {
        while (col % kTabWidth != 0) cells[col++] = kFillerCell;
      }
    }
    if (pos < cr) {
      // Too long for the LineBuffer: split it where column 242 stands. The split may use the
      // slack behind TextLimit, so that it fails only in a text already past TextLimit.
      if (uint32_t{st.textEnd} + 2 <= uint32_t{run.cb.TextLimit} + kSplitAllowance) {
        ShowEndingMessage(run, "Line too long - CR inserted", kErrorAttr);
        uint16_t at = PositionOfColumn(st, kSplitColumn);
        // A UTF-8 character held as bytes is never cut: the split moves to its start.
        if (st.fileEncoding == kUtf8BytesText) {
          std::span<const uint8_t> line(run.text + st.LineStart, size_t{cr} - st.LineStart);
          at = static_cast<uint16_t>(st.LineStart + SequenceStart(line, at - st.LineStart));
        }
        UndoSplitStarts(run);
        InsertRoom(run, at, 2, kSplitAllowance);
        run.text[at] = kCR;
        run.text[at + 1] = kLF;
        UndoSplitEnds(run);
        st.RedrawFrom = 1;
        continue;
      }
      // No room for the split: the line is shown as far as the LineBuffer holds it and kept as
      // it stands, so that nothing of it is lost and the rest of the text stays in reach.
      std::fill(cells + col, cells + kLineCells, LineCell{' '});
      if (pos <= st.blockEnd) st.lineBlockEnd = kAfterLine;
      if (pos <= st.blockBegin) st.lineBlockBegin = kAfterLine;
      st.LineBytes = static_cast<uint16_t>(cr + 1 - st.LineStart);
      st.lineEndColumn = static_cast<uint8_t>(col);
      st.lineHeld = true;
      st.lineEdited = st.commandEdits;
      st.LineLoaded = true;
      UndoLineLoaded(run);
      st.windowMoved = true;
      // Said once for the text, not at every edit run that draws the window.
      if (!st.heldLineReported) {
        st.heldLineReported = true;
        DrawCurrentRow(run, st.FirstColumn);
        ShowEndingMessage(run, "ERROR: Out of space", kErrorAttr);
      }
      return true;
    }
    noteBounds();
    cells[col] = ' ';
    st.lineEndColumn = static_cast<uint8_t>(col);
    pos = cr + 1u;
    std::fill(cells + col, cells + kLineCells, LineCell{' '});
    if (pos < st.blockEnd) st.lineBlockEnd = kAfterLine;
    if (pos < st.blockBegin) st.lineBlockBegin = kAfterLine;
    st.LineBytes = static_cast<uint16_t>(pos - st.LineStart);
    st.lineHeld = false;
    st.lineEdited = st.commandEdits;
    st.LineLoaded = true;
    UndoLineLoaded(run);
    bool redraw = st.windowMoved || st.RedrawFrom <= st.CursorRow;
    st.windowMoved = true;
    return redraw;
  }
}

void LoadAndDrawLine(EditRun& run) {
  if (LoadLine(run)) DrawCurrentRow(run, run.st.FirstColumn);
}

int StoreEndColumn(const EditorState& st, int endColumn) {
  endColumn = std::clamp(endColumn, 0, kLineCells);
  // If a line was loaded with 14 columns, the last 4 blank, a store at content end 10 still writes
  // 14 while it is unedited, and 10 once it is edited.
  return st.lineEdited ? endColumn : std::max<int>(endColumn, st.lineEndColumn);
}

bool LineFitsText(const EditRun& run) {
  const EditorState& st = run.st;
  if (!st.LineLoaded || st.lineHeld) return true;
  const int end = StoreEndColumn(st, ContentEnd(st));
  const int bytes = PositionOfColumn(st, end) - st.LineStart + 1;
  // This is the check InsertRoom makes without an allowance, so it foretells whether StoreLine
  // will succeed. Growing from 11 to 14 bytes with textEnd 59998 and a limit of 60000 gives 60001
  // and is refused; a line that shrinks or keeps its size passes.
  return bytes <= st.LineBytes || uint32_t{st.textEnd} + bytes - st.LineBytes <= run.cb.TextLimit;
}

Flow StoreLine(EditRun& run, int endColumn) {
  EditorState& st = run.st;
  if (!st.LineLoaded) return Flow::kContinue;
  if (st.lineHeld) {
    // The text keeps the line; only bounds marked in its columns come to their positions.
    auto position = [&](int16_t bound) {
      return PositionOfColumn(st, std::min<int>(bound, st.lineEndColumn));
    };
    if (IsLineColumn(st.lineBlockBegin)) st.blockBegin = position(st.lineBlockBegin);
    if (IsLineColumn(st.lineBlockEnd)) st.blockEnd = position(st.lineBlockEnd);
    st.lineHeld = false;
    st.LineLoaded = false;
    return Flow::kContinue;
  }
  endColumn = StoreEndColumn(st, endColumn);
  // Blanks up to a cursor beyond the end of a line that no command edited change the text all
  // the same (a block command that then does nothing stored them): the buffer says so.
  if (!st.lineEdited && endColumn > st.lineEndColumn) MarkModified(run.cb);
  if (IsLineColumn(st.lineBlockBegin) && st.lineBlockBegin > endColumn) {
    st.lineBlockBegin = static_cast<int16_t>(endColumn);
  }
  if (IsLineColumn(st.lineBlockEnd) && st.lineBlockEnd > endColumn) {
    st.lineBlockEnd = static_cast<int16_t>(endColumn);
  }
  const LineCell* cells = st.LineBuffer.data();
  const int bytes = PositionOfColumn(st, endColumn) - st.LineStart + 1;
  UndoLineStore undo(run, endColumn);
  if (bytes > st.LineBytes) {
    Flow flow = InsertRoom(run, st.LineStart, static_cast<uint16_t>(bytes - st.LineBytes));
    if (flow != Flow::kContinue) return flow;
  } else if (bytes < st.LineBytes) {
    RemoveText(run, st.LineStart, static_cast<uint16_t>(st.LineBytes - bytes));
  }
  TrackOverwrite(st, st.LineStart);
  uint16_t pos = st.LineStart;
  for (int c = 0; c <= endColumn; ++c) {
    if (c == st.lineBlockBegin) st.blockBegin = pos;
    if (c == st.lineBlockEnd) st.blockEnd = pos;
    if (c < endColumn && cells[c] != kFillerCell) run.text[pos++] = static_cast<uint8_t>(cells[c]);
  }
  run.text[pos] = kCR;
  st.LineLoaded = false;
  undo.Stored(static_cast<uint16_t>(bytes));
  return Flow::kContinue;
}

Flow StoreLine(EditRun& run) {
  return StoreLine(run, ContentEnd(run.st));
}

bool Renormalize(EditRun& run, int fromCell) {
  EditorState& st = run.st;
  LineCell* cells = st.LineBuffer.data();
  if (std::none_of(cells, cells + kLineCells,
                   [](LineCell c) { return c == kFillerCell || c == kTab; })) {
    // Without TABs the layout stays as it is (the common case of typing); only the columns
    // beyond the content's room must be blank, and a bound in the last one comes to the one
    // before.
    if (cells[kMaxContentColumns] != ' ' || cells[kMaxContentColumns + 1] != ' ') return false;
    for (int16_t* bound : {&st.lineBlockBegin, &st.lineBlockEnd}) {
      if (*bound == kLineCells - 1) *bound = kMaxContentColumns;
    }
    DrawCurrentRow(run, fromCell);
    return true;
  }
  // The new layout is built beside the LineBuffer, so a refusal below leaves cells and bounds as
  // they were.
  LineCell out[kLineCells];
  int16_t bounds[2] = {st.lineBlockBegin, st.lineBlockEnd};
  bool pending[2] = {false, false};
  int n = 0;
  for (int c = 0; c < kLineCells; ++c) {
    for (int b = 0; b < 2; ++b) {
      if (bounds[b] == c && IsLineColumn(bounds[b])) pending[b] = true;
    }
    LineCell cell = cells[c];
    if (cell == kFillerCell) continue;
    for (int b = 0; b < 2; ++b) {
      if (pending[b])
        bounds[b] = static_cast<int16_t>(std::min(n, kLineCells - 1)), pending[b] = false;
    }
    if (n >= kMaxContentColumns) {
      // Blanks beyond the content's room are dropped; anything else there would be lost text, so
      // the edit is refused.
      if (cell != ' ') return false;
      continue;
    }
    out[n++] = cell;
    if (cell == kTab) {
      while (n % kTabWidth != 0) {
        if (n >= kMaxContentColumns) return false;
        out[n++] = kFillerCell;
      }
    }
  }
  for (int b = 0; b < 2; ++b) {
    if (pending[b]) bounds[b] = static_cast<int16_t>(std::min(n, kLineCells - 1));
  }
  std::copy(out, out + n, cells);
  std::fill(cells + n, cells + kLineCells, LineCell{' '});
  st.lineBlockBegin = bounds[0];
  st.lineBlockEnd = bounds[1];
  DrawCurrentRow(run, fromCell);
  return true;
}

void OpenCell(EditorState& st, int column) {
  LineCell* cells = st.LineBuffer.data();
  if (column < kMaxContentColumns) {
    // The last content cell moves into the column behind the content's room, where Renormalize
    // finds it and refuses if it is not blank.
    std::copy_backward(cells + column, cells + kMaxContentColumns, cells + kMaxContentColumns + 1);
  }
  cells[column] = ' ';
  ShiftBound(st.lineBlockBegin, column, 1);
  ShiftBound(st.lineBlockEnd, column, 1);
}

void RemoveCell(EditorState& st, int column) {
  LineCell* cells = st.LineBuffer.data();
  std::copy(cells + column + 1, cells + kLineCells, cells + column);
  cells[kLineCells - 1] = ' ';
  ShiftBound(st.lineBlockBegin, column, -1);
  ShiftBound(st.lineBlockEnd, column, -1);
}

CharacterCells CharacterAt(const EditorState& st, int column) {
  if (st.fileEncoding != kUtf8BytesText) return {column, 1};
  // The bytes around the column, up to a filler: a sequence is at most four bytes.
  constexpr int kReach = 3;
  std::array<uint8_t, 2 * kReach + 1> bytes{};
  int from = column, to = column;
  while (from > 0 && from > column - kReach && st.LineBuffer[from - 1] != kFillerCell) --from;
  while (to < kLineCells && to <= column + kReach && st.LineBuffer[to] != kFillerCell) ++to;
  if (to <= column) return {column, 1};
  for (int c = from; c < to; ++c) bytes[c - from] = static_cast<uint8_t>(st.LineBuffer[c]);
  const std::span<const uint8_t> around(bytes.data(), static_cast<size_t>(to - from));
  for (int start = column; start >= from; --start) {
    char32_t codePoint = 0;
    const int length = Utf8SequenceLength(around.subspan(start - from), codePoint);
    if (length > column - start) return {start, length};
  }
  return {column, 1};
}

bool IsDelimiterCell(const std::array<uint8_t, kDelimiterSetBytes>& set, LineCell cell) {
  return IsDelimiter(set, cell == kFillerCell ? 0 : static_cast<uint8_t>(cell));
}

// Fillers are not spaces, so a TAB at the end of a line counts as content together with its
// fillers.
int ContentEnd(const EditorState& st) {
  int end = kLineCells;
  while (end > 0 && st.LineBuffer[end - 1] == ' ') --end;
  return end;
}

uint16_t PositionOfColumn(const EditorState& st, int column) {
  int count = 0;
  // Blanks after the content count as bytes, so the result can lie past the line's CR. StoreLine
  // needs that to measure the line; CursorTextPosition limits the column first.
  for (int c = 0; c < column && c < kLineCells; ++c) count += st.LineBuffer[c] != kFillerCell;
  return static_cast<uint16_t>(st.LineStart + count);
}

int ColumnOfPosition(const EditorState& st, uint16_t position) {
  int count = position - st.LineStart;
  int cell = 0;
  while (count > 0 && cell < kLineCells - 1) count -= st.LineBuffer[cell++] != kFillerCell;
  return cell;
}

uint16_t CursorTextPosition(const EditorState& st) {
  return PositionOfColumn(st, std::min<int>(st.CursorCell, ContentEnd(st)));
}

uint16_t LineStartOf(const EditRun& run, uint16_t position) {
  const uint8_t* text = run.text;
  while (position > 0 &&
         !(position >= 2 && text[position - 1] == kLF && text[position - 2] == kCR)) {
    --position;
  }
  return position;
}

std::optional<uint16_t> NextLine(const EditRun& run, uint16_t lineStart) {
  const uint16_t cr = LineEndCr(run, lineStart);
  if (cr >= TextEndCr(run)) return std::nullopt;
  return static_cast<uint16_t>(cr + 2);
}

std::optional<uint16_t> PreviousLine(const EditRun& run, uint16_t lineStart) {
  if (lineStart == 0) return std::nullopt;
  // One before the start is the previous line's LF. LineStartOf does not stop there, as the byte
  // before it is a CR, and walks back to that line's start.
  return LineStartOf(run, static_cast<uint16_t>(lineStart - 1));
}

}  // namespace korvan
