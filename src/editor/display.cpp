// Composing and writing the window's rows and its status row.
#include "editor/display.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "editor/key_input.h"
#include "editor/syntax_lines.h"
#include "editor/text_buffer.h"
#include "platform/machine.h"

namespace korvan {
namespace {

using RowImage = std::array<Cell, VideoMemory::kColumns>;

// The displayed form of a byte that is not a TAB.
Cell Shown(const EditorState& st, uint8_t byte, uint8_t attr) {
  // A control byte appears as the character 40h above it, so 01h shows as A. The highlight
  // attribute replaces the caller's, even inside a shown block.
  if (byte < 0x20) return {static_cast<uint8_t>(byte + 0x40), st.attributes[kHighlightAttr]};
  if (byte == 0xFF) return {0x01, attr};
  return {byte, attr};
}

// Copies cells 0..count-1 of the image to the window row from window column `from` on.
void WriteRow(EditRun& run, int row, const RowImage& image, int from) {
  const EditorState& st = run.st;
  // Image index and window column are the same number, so the count runs from `from` to the right
  // edge: lastColumn 79 and from 70 give 10 cells.
  int count = st.lastColumn + 1 - from;
  if (count <= 0) return;
  Cell* out = &run.machine.video.At(ScreenRow(st, row), ScreenColumn(st, from));
  std::memcpy(static_cast<void*>(out), &image[from], count * sizeof(Cell));
}

// Starts of the text rows from `row` on, found by stepping from TopLine; nullopt below the text.
std::optional<uint16_t> LineOfRow(const EditRun& run, int row) {
  // Row 1 is TopLine itself, so row 3 takes two steps.
  std::optional<uint16_t> line = run.st.TopLine;
  for (int r = 1; r < row && line; ++r) line = NextLine(run, *line);
  return line;
}

// The bytes of a text line that can reach the window: each takes a column or more, and the
// window ends before column 256 + 80.
constexpr size_t kClassedBytes = 512;

// The attributes of the syntax classes on the window's normal colour. A blank shows no
// foreground, so a blank of plain text inside a line takes the colour of what stands before it:
// the same picture with fewer colour changes sent to the terminal. The blanks after a line's
// last character and the rest of the row stay in the normal colour, as the terminal's erase and
// scroll leave them, whether the row is drawn from the text or from the LineBuffer.
class SyntaxPalette {
 public:
  explicit SyntaxPalette(uint8_t normal) : carry_(normal) {
    for (size_t c = 0; c < attrs_.size(); ++c) {
      attrs_[c] = SyntaxAttribute(normal, static_cast<SyntaxClass>(c));
    }
  }
  uint8_t Of(SyntaxClass c, bool blank) {
    if (blank && c == SyntaxClass::kPlain) return carry_;
    return carry_ = attrs_[static_cast<size_t>(c)];
  }

 private:
  std::array<uint8_t, 6> attrs_;
  uint8_t carry_;
};

// Composes the row of `line`; with `syntax`, in syntax colours from the state the line starts
// in, which becomes the state it leaves for the next line.
void ComposeTextRow(const EditRun& run, std::optional<uint16_t> line, RowImage& image,
                    SyntaxState* syntax = nullptr) {
  const EditorState& st = run.st;
  int width = st.lastColumn + 1;
  uint8_t normal = st.attributes[kNormalAttr];
  if (!line) {
    std::fill_n(image.begin(), width, Cell{' ', normal});
    return;
  }
  std::array<SyntaxClass, kClassedBytes> classes;
  uint32_t contentEnd = *line;  // after the line's last byte that is not a blank
  if (syntax != nullptr) {
    const uint16_t cr = LineEndCr(run, *line);
    *syntax = LexPascalLine(run.text + *line, cr - *line, *syntax, classes.data(), classes.size());
    for (contentEnd = cr; contentEnd > *line && run.text[contentEnd - 1] == ' ';) --contentEnd;
  }
  SyntaxPalette palette(normal);
  bool shown = BlockShown(run);
  uint8_t block = st.attributes[kBlockAttr];
  int first = st.FirstColumn, last = first + width;
  int col = 0, out = 0;
  const uint8_t* text = run.text;
  uint32_t pos = *line;
  for (;; ++pos) {
    uint8_t byte = text[pos];
    bool inBlock = shown && pos >= st.blockBegin && pos < st.blockEnd;
    uint8_t attr = inBlock ? block : normal;
    if ((byte == kCR && text[pos + 1] == kLF) || col >= last) {
      if (out < width) std::fill(image.begin() + out, image.begin() + width, Cell{' ', attr});
      return;
    }
    if (syntax != nullptr && !inBlock && col >= first && pos < contentEnd) {
      attr = palette.Of(classes[pos - *line], byte == ' ' || byte == kTab);
    }
    if (byte == kTab) {
      int next = (col / kTabWidth + 1) * kTabWidth;
      for (; col < next; ++col) {
        if (col >= first && col < last) image[out++] = Cell{' ', attr};
      }
      continue;
    }
    if (col >= first) image[out++] = Shown(st, byte, attr);
    ++col;
  }
}

// The state a line leaves for the next: the loaded line as the LineBuffer holds it.
SyntaxState LineEndState(EditRun& run, uint16_t line, SyntaxState state) {
  const EditorState& st = run.st;
  if (st.LineLoaded && !st.lineHeld && line == st.LineStart) {
    return LexLoadedLine(run, ContentEnd(st), nullptr);
  }
  return LexPascalLine(run.text + line, LineEndCr(run, line) - line, state, nullptr, 0);
}

// After the cursor row was drawn in syntax colours: when its line now leaves another state for
// the next one than the rows below were drawn with, they are drawn again.
void NoteStateBelow(EditRun& run, SyntaxState state) {
  EditorState& st = run.st;
  SyntaxLines& s = st.syntax;
  const uint32_t next = uint32_t{st.LineStart} + st.LineBytes + 1;
  if (!st.LineLoaded || st.lineHeld || next > st.textEnd) return;
  SyntaxState drawn = s.belowValid && s.belowFor == st.LineStart
                          ? s.belowState
                          : TextStateAt(run, static_cast<uint16_t>(next));
  if (drawn != state && st.CursorRow < st.textRows) {
    st.RedrawFrom = std::min<uint8_t>(st.RedrawFrom, static_cast<uint8_t>(st.CursorRow + 1));
  }
  s.belowValid = true;
  s.belowFor = st.LineStart;
  s.belowState = state;
}

}  // namespace

void SetUpWindow(EditRun& run) {
  EditorState& st = run.st;
  const ControlBlock& cb = run.cb;
  st.windowLeft = cb.WindowLeft;
  st.windowTop = cb.WindowTop;
  // The cap keeps a row within RowImage, which holds kColumns cells.
  int width = std::min<int>(cb.WindowRight - cb.WindowLeft, VideoMemory::kColumns - 1);
  st.lastColumn = static_cast<uint8_t>(std::max(width, 1));
  // Row 0 is the status row, so top 0 and bottom 24 leave text rows 1 to 24.
  st.textRows = static_cast<uint8_t>(std::max(cb.WindowBottom - cb.WindowTop, 1));
  st.RedrawFrom = 1;
  st.statusDrawn = false;
  st.screenOutput = true;
}

void DrawTextRow(EditRun& run, int row) {
  if (!run.st.screenOutput) return;
  RowImage image;
  std::optional<uint16_t> line = LineOfRow(run, row);
  SyntaxState state = run.st.syntax.shown && line ? SyntaxStateAt(run, *line) : kOutsideComment;
  ComposeTextRow(run, line, image, run.st.syntax.shown ? &state : nullptr);
  WriteRow(run, row, image, 0);
}

void DrawCurrentRow(EditRun& run, int fromCell) {
  EditorState& st = run.st;
  if (!st.screenOutput) return;
  int width = st.lastColumn + 1;
  int from = std::clamp(fromCell - st.FirstColumn, 0, width);
  if (from >= width) return;
  RowImage image;
  bool shown = BlockShown(run);
  uint8_t normal = st.attributes[kNormalAttr], block = st.attributes[kBlockAttr];
  auto inBlock = [&](int cell) {
    return shown && cell >= st.lineBlockBegin && cell < st.lineBlockEnd;
  };
  // In syntax colours a change in the line may recolour what lies left of it (typing the last
  // letter of a reserved word), so the whole row is composed.
  const bool syntax = st.syntax.shown;
  const int contentEnd = ContentEnd(st);
  std::array<SyntaxClass, kLineCells> classes;
  if (syntax) NoteStateBelow(run, LexLoadedLine(run, contentEnd, classes.data()));
  SyntaxPalette palette(normal);
  int end = std::max(contentEnd, st.CursorCell + 1);
  for (int x = syntax ? 0 : from; x < width; ++x) {
    int cell = st.FirstColumn + x;
    if (cell >= end || cell >= kLineCells) {
      uint8_t attr = inBlock(std::min(end, cell)) ? block : normal;
      std::fill(image.begin() + x, image.begin() + width, Cell{' ', attr});
      break;
    }
    LineCell c = st.LineBuffer[cell];
    uint8_t attr = inBlock(cell) ? block : normal;
    if (syntax && attr != block && cell < contentEnd) {
      attr = palette.Of(classes[cell], c == ' ' || c == kTab || c == kFillerCell);
    }
    image[x] =
        c == kTab || c == kFillerCell ? Cell{' ', attr} : Shown(st, static_cast<uint8_t>(c), attr);
  }
  WriteRow(run, st.CursorRow, image, from);
  // Left of `from` only colours change, and only on cells that still show the same character.
  if (syntax && from > 0) {
    Cell* onScreen = &run.machine.video.At(ScreenRow(st, st.CursorRow), ScreenColumn(st, 0));
    for (int x = 0; x < from; ++x) {
      if (onScreen[x].ch == image[x].ch) onScreen[x].attr = image[x].attr;
    }
  }
}

bool DrawPendingRows(EditRun& run, bool giveWay) {
  EditorState& st = run.st;
  if (!st.screenOutput || st.RedrawFrom > st.textRows) return true;
  std::optional<uint16_t> line = LineOfRow(run, st.RedrawFrom);
  RowImage image;
  SyntaxLines& s = st.syntax;
  SyntaxState state = s.shown && line ? SyntaxStateAt(run, *line) : kOutsideComment;
  while (st.RedrawFrom <= st.textRows) {
    if (giveWay && KeyWaiting(run)) return false;
    if (s.shown && line && st.RedrawFrom == st.CursorRow + 1 && st.LineLoaded) {
      s.belowValid = true;
      s.belowFor = st.LineStart;
      s.belowState = state;
    }
    if (st.RedrawFrom != st.CursorRow) {
      ComposeTextRow(run, line, image, s.shown ? &state : nullptr);
      WriteRow(run, st.RedrawFrom, image, 0);
    } else if (s.shown && line) {
      state = LineEndState(run, *line, state);
    }
    if (line) line = NextLine(run, *line);
    ++st.RedrawFrom;
  }
  return true;
}

void ScrollRowsUp(EditRun& run, int fromRow, int lines) {
  const EditorState& st = run.st;
  if (!st.screenOutput || fromRow > st.textRows) return;
  // This moves only what is on the screen. The caller fills the rows uncovered at the bottom, as
  // JoinNextLine does with DrawTextRow.
  run.machine.video.ScrollUp(ScreenRow(st, fromRow), ScreenColumn(st, 0),
                             ScreenRow(st, st.textRows), ScreenColumn(st, st.lastColumn), lines,
                             st.attributes[kNormalAttr]);
}

void ScrollRowsDown(EditRun& run, int fromRow, int lines) {
  const EditorState& st = run.st;
  // NewLine opens the row below the cursor, which on the last text row lies outside the window, so
  // nothing moves.
  if (!st.screenOutput || fromRow > st.textRows) return;
  run.machine.video.ScrollDown(ScreenRow(st, fromRow), ScreenColumn(st, 0),
                               ScreenRow(st, st.textRows), ScreenColumn(st, st.lastColumn), lines,
                               st.attributes[kNormalAttr]);
}

namespace {

// Writes text at a status-row column in the highlighted attribute, clipped to the window.
void StatusText(EditRun& run, int column, std::string_view text) {
  const EditorState& st = run.st;
  int room = st.lastColumn + 1 - column;
  if (room <= 0) return;
  if (static_cast<int>(text.size()) > room) text = text.substr(0, room);
  run.machine.video.WriteString(ScreenRow(st, 0), ScreenColumn(st, column), text,
                                st.attributes[kHighlightAttr]);
}

std::string Padded(uint32_t number, size_t width) {
  std::string text = std::to_string(number);
  // The blanks wipe digits left by a longer number: 99 written over 100 needs its third cell
  // cleared.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

uint8_t Upper(char c) {
  return static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
}

// Line ends before `position`, or nothing when a key came while counting. The count goes on from
// the position counted last while the text before it is unchanged, so that moving a line costs a
// line, not the text above it; counting that gives way keeps what it has counted.
std::optional<uint32_t> CountLines(EditRun& run, uint16_t position) {
  constexpr uint16_t kChunk = 8192;  // about 256 lines of program text
  EditorState& st = run.st;
  const uint8_t* text = run.text;
  uint16_t at = 0;
  uint32_t count = 0;
  if (st.linesCountValid && st.linesCountedTo <= position) {
    at = st.linesCountedTo;
    count = st.linesCounted;
  } else if (st.linesCountValid && st.linesCountedTo - position < position) {
    // Counting back pays when the old position is nearer than the start of the text. From 10000 to
    // 9000, the line ends in those 1000 bytes are subtracted; from 10000 to 2000, counting starts
    // again at 0.
    count = st.linesCounted - CountLineEnds(text, position, st.linesCountedTo);
    at = position;
  }
  while (at < position) {
    uint16_t end = static_cast<uint16_t>(std::min<uint32_t>(position, at + kChunk));
    count += CountLineEnds(text, at, end);
    at = end;
    // The key is tested after a chunk, so even an interrupted call gets further and repeated calls
    // reach the position.
    if (at < position && KeyWaiting(run)) break;
  }
  st.linesCountValid = true;
  st.linesCountedTo = at;
  st.linesCounted = static_cast<uint16_t>(count);
  if (at < position) return std::nullopt;
  return count;
}

}  // namespace

void UpdateStatusRow(EditRun& run) {
  EditorState& st = run.st;
  if (!st.screenOutput || KeyWaiting(run)) return;
  // SetUpWindow and the mode toggles clear statusDrawn to have the labels and both numbers written
  // anew.
  if (!st.statusDrawn) {
    st.statusDrawn = true;
    run.machine.video.Fill(ScreenRow(st, 0), ScreenColumn(st, 0), ScreenRow(st, 0),
                           ScreenColumn(st, st.lastColumn), ' ', st.attributes[kHighlightAttr]);
    if (st.lastColumn >= 55 && run.cb.FileNameRef != nullptr) {
      const char* name = run.cb.FileNameRef;
      std::string shown;
      if (name[0] != 0) {
        shown += static_cast<char>(Upper(name[0]));
        if (name[1] != 0) {
          shown += name[1];
          // Directories are left out: c:\work\prog.pas becomes C:PROG.PAS. Without a backslash,
          // the name goes on from its third character.
          const char* base = std::strrchr(name, '\\');
          for (const char* c = base ? base + 1 : name + 2; *c != 0; ++c)
            shown += static_cast<char>(Upper(*c));
        }
      }
      StatusText(run, 42, shown);
    }
    StatusText(run, 6, "Line ");
    StatusText(run, 16, "Col ");
    uint16_t modes = run.cb.ModeFlags;
    if (modes & kInsertMode) StatusText(run, 24, "Insert");
    // The label fills columns 31 to 36, so a narrower window leaves it out whole instead of
    // clipping it.
    if ((modes & kAutoIndentMode) && st.lastColumn >= 36) StatusText(run, 31, "Indent");
    bool tabShown = (modes & kAutoIndentMode) == 0 || st.lastColumn >= 36;
    if ((modes & kFixedTabsMode) && st.lastColumn >= 40 && tabShown) StatusText(run, 38, "Tab");
    // Shown columns count from 1, so 0 matches none and the number is written below.
    st.columnShown = 0;
    st.lineShown = false;
  }
  uint16_t column = static_cast<uint16_t>(st.CursorCell + 1);
  if (column != st.columnShown) {
    StatusText(run, 20, Padded(column, 3));
    st.columnShown = column;
  }
  if (!st.lineShown || st.lineShownFor != st.LineStart) {
    std::optional<uint32_t> lines = CountLines(run, st.LineStart);
    // If a key cut the count short, lineShown and lineShownFor stay as they were, and the next
    // call tries again.
    if (lines) {
      StatusText(run, 11, Padded(*lines + 1, 5));
      st.lineShown = true;
      st.lineShownFor = st.LineStart;
    }
  }
  PlaceCursor(run);
}

void PlaceCursor(EditRun& run) {
  const EditorState& st = run.st;
  if (!st.screenOutput) return;
  run.machine.video.SetCursor(ScreenRow(st, st.CursorRow), ScreenColumn(st, st.cursorScreenColumn));
}

void ShowModeCursor(EditRun& run) {
  // StartRun saves the host's cursor shape before it calls this, and EndRun puts that shape back;
  // the other order would save the editor's own.
  bool insert = (run.cb.ModeFlags & kInsertMode) != 0;
  run.machine.video.SetCursorShape(insert ? kBlockCursor : kHalfCursor);
}

}  // namespace korvan
