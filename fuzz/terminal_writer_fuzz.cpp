// Fuzz target: any sequence of screen changes, drawn by the terminal writer with any of its
// terminal's forms and colour modes, leaves a terminal emulator showing exactly the video
// memory's cells, colours and (when shown) cursor after every frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/child_screen.h"
#include "platform/cp437.h"
#include "platform/terminal_writer.h"
#include "platform/video_memory.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  const uint8_t setup = in.Next();
  static constexpr ColorMode kModes[] = {ColorMode::kAnsi16, ColorMode::kPalette256,
                                         ColorMode::kTrueColor};
  TerminalWriter writer(kModes[setup % 3]);
  writer.SetFeatures({(setup & 4) != 0, (setup & 8) != 0});
  // Rows are scrolled and cells pushed off the row only on a terminal known to be 80 wide.
  if ((setup & 16) != 0) writer.SetTerminalColumns(kCols);
  VideoMemory video;
  for (int row = 1; row <= video.Rows(); ++row)
    for (int col = 1; col <= kCols; ++col) video.At(row, col) = PickCell(in);
  ChildScreen screen(VideoMemory{});
  VideoMemory shown;
  for (int frame = 0; frame < 64 && (frame == 0 || in.More()); ++frame) {
    if (frame > 0) {
      int changes = in.In(0, 4);
      for (int i = 0; i < changes; ++i) Change(video, in);
      if (in.Next() == 0xFF) writer.Invalidate();
    }
    std::string out;
    writer.Frame(video, out);
    video.ClearDirty();
    screen.Feed(out.data(), out.size());
    screen.StoreInto(shown);
    for (int row = 1; row <= video.Rows(); ++row) {
      for (int col = 1; col <= kCols; ++col) {
        const Cell& want = video.At(row, col);
        const Cell& got = shown.At(row, col);
        Require(got.ch == UnicodeToCp437(Cp437ToUnicode(want.ch)).value_or('?'));
        Require(got.attr == want.attr);
      }
    }
    if (!video.GetCursorShape().Hidden()) {
      Require(shown.CursorRow() == video.CursorRow() && shown.CursorCol() == video.CursorCol());
    }
  }
  return 0;
}
