// Fuzz target: any sequence of screen changes, drawn by the terminal writer with any of its
// terminal's forms and colour modes on a terminal of 80 to 132 columns and the screen's rows to
// ten more, leaves a terminal emulator showing exactly the video memory's cells, colours and
// (when shown) cursor in the screen's 80 columns and rows after every frame, and the terminal's
// own blank everywhere else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <vterm.h>

#include "platform/cp437.h"
#include "platform/terminal_writer.h"
#include "platform/video_memory.h"
#include "platform/vterm_cell.h"

#include "fuzz_require.h"

using namespace korvan;

namespace {

constexpr int kCols = VideoMemory::kColumns;

// The input read a byte at a time, zeros once it runs out.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  uint8_t Next() { return at < size ? data[at++] : 0; }
  int In(int lo, int hi) { return lo + Next() % (hi - lo + 1); }
};

// Cells from few characters and colours, so that moved and shifted cells often match.
Cell PickCell(Input& in) {
  static constexpr uint8_t kAttrs[] = {0x1E, 0x1E, 0x17, 0x70, 0x4F, 0x9E, 0x07, 0x30};
  static constexpr char kText[] = "  begin end; x:=1 {}";
  uint8_t b = in.Next();
  Cell cell;
  cell.ch = b >= 0xF0 ? static_cast<uint8_t>(in.Next()) : static_cast<uint8_t>(kText[b % 20]);
  cell.attr = kAttrs[in.Next() % 8];
  return cell;
}

void Change(VideoMemory& video, Input& in) {
  const int rows = video.Rows();
  const int row = in.In(1, rows), col = in.In(1, kCols);
  switch (in.Next() % 7) {
    case 0: {  // a run of one cell
      Cell cell = PickCell(in);
      for (int c = col, n = in.In(1, 80); c <= kCols && n > 0; ++c, --n) video.At(row, c) = cell;
      break;
    }
    case 1:  // a few cells
      for (int c = col, n = in.In(1, 6); c <= kCols && n > 0; ++c, --n)
        video.At(row, c) = PickCell(in);
      break;
    case 2: {  // the row's cells from `col` to `to` moved by `by`, as typing or deleting does
      int to = in.In(col, kCols), by = in.In(-8, 8);
      Cell cells[kCols];
      for (int c = col; c <= to; ++c) cells[c - 1] = video.At(row, c);
      Cell fill = PickCell(in);
      for (int c = col; c <= to; ++c) {
        int from = c - by;
        video.At(row, c) = from >= col && from <= to ? cells[from - 1] : fill;
      }
      break;
    }
    case 3: {  // rows moved up or down inside a block, new rows blank
      int bottom = in.In(row, rows), by = in.In(1, 8);
      Cell blank{' ', PickCell(in).attr};
      if (in.Next() % 2 == 0) {
        video.ScrollUp(row, 1, bottom, kCols, by, blank.attr);
      } else {
        video.ScrollDown(row, 1, bottom, kCols, by, blank.attr);
      }
      break;
    }
    case 4: {  // a box of blanks
      int bottom = in.In(row, rows), right = in.In(col, kCols);
      video.Fill(row, col, bottom, right, ' ', PickCell(in).attr);
      break;
    }
    case 5: {  // the cursor and its shape
      static constexpr CursorShape kShapes[] = {kUnderlineCursor, kBlockCursor, kHiddenCursor};
      video.SetCursorShape(kShapes[in.Next() % 3]);
      break;
    }
    default:
      break;
  }
  video.SetCursor(row, col);
}

// Nothing written there, and not erased in a colour of the screen's.
bool TerminalBlank(const VTermScreen* screen, VTermPos pos) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, pos, &cell);
  return cell.chars[0] == 0 && VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) &&
         VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) && !cell.attrs.blink && !cell.attrs.reverse;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  const uint8_t setup = in.Next();
  static constexpr ColorMode kModes[] = {ColorMode::kAnsi16, ColorMode::kPalette256,
                                         ColorMode::kTrueColor};
  static constexpr int kScreenRows[] = {25, 25, 43, 50};
  TerminalWriter writer(kModes[setup % 3]);
  writer.SetFeatures({(setup & 4) != 0, (setup & 8) != 0});
  VideoMemory video;
  video.SetRows(kScreenRows[(setup >> 5) % 4]);
  const int termCols = in.In(kCols, 132), termRows = in.In(video.Rows(), video.Rows() + 10);
  // The size is known on a larger terminal, as the host reads it; on one of the screen's size it
  // may not be yet, and rows are then not scrolled.
  if (termCols > kCols || termRows > video.Rows() || (setup & 16) != 0) {
    writer.SetTerminalColumns(termCols);
    writer.SetTerminalRows(termRows);
  }
  for (int row = 1; row <= video.Rows(); ++row)
    for (int col = 1; col <= kCols; ++col) video.At(row, col) = PickCell(in);
  VTerm* vt = vterm_new(termRows, termCols);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  // What the terminal showed before: the first frame clears it.
  const std::string before = "\x1b[44;33m\x1b[2Jshell$ \x1b[7m\x1b[r";
  vterm_input_write(vt, before.data(), before.size());
  for (int frame = 0; frame < 64 && (frame == 0 || in.More()); ++frame) {
    if (frame > 0) {
      int changes = in.In(0, 4);
      for (int i = 0; i < changes; ++i) Change(video, in);
      if (in.Next() == 0xFF) writer.Invalidate();
    }
    std::string out;
    writer.Frame(video, out);
    video.ClearDirty();
    vterm_input_write(vt, out.data(), out.size());
    for (int row = 1; row <= termRows; ++row) {
      for (int col = 1; col <= termCols; ++col) {
        const VTermPos pos{row - 1, col - 1};
        if (row > video.Rows() || col > kCols) {
          Require(TerminalBlank(screen, pos));
          continue;
        }
        const Cell want = video.At(row, col);
        const Cell got = EmulatedCell(screen, pos);
        Require(got.ch == UnicodeToCp437(Cp437ToUnicode(want.ch)).value_or('?'));
        Require(got.attr == want.attr);
      }
    }
    if (!video.GetCursorShape().Hidden()) {
      VTermPos cursor{};
      vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
      Require(cursor.row + 1 == video.CursorRow() && cursor.col + 1 == video.CursorCol());
    }
  }
  vterm_free(vt);
  return 0;
}
