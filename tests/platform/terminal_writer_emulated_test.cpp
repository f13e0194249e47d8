// The terminal writer's bytes fed to a terminal emulator: after every frame the emulated screen
// holds the video memory's cells, colours and cursor, whatever changed between the frames.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "platform/child_screen.h"
#include "platform/cp437.h"
#include "platform/pc_colors.h"
#include "platform/terminal_writer.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

constexpr int kCols = VideoMemory::kColumns;

// The character the emulator reports for `ch` (a few codes share a glyph).
uint8_t AsShown(uint8_t ch) {
  return UnicodeToCp437(Cp437ToUnicode(ch)).value_or('?');
}

// Row text in few colours, so that shifted cells often equal cells already shown.
Cell RandomCell(std::mt19937& rng) {
  static constexpr uint8_t kAttrs[] = {0x1E, 0x1E, 0x1E, 0x70, 0x4F, 0x9E, 0x07};
  static constexpr char kText[] = "  begin end; writeln(x) := 12 {}";
  Cell cell;
  cell.ch = rng() % 8 == 0 ? static_cast<uint8_t>(1 + rng() % 255)
                           : static_cast<uint8_t>(kText[rng() % (sizeof kText - 1)]);
  cell.attr = kAttrs[rng() % std::size(kAttrs)];
  return cell;
}

// Moves cells [from, to) of a row by `shift` (right when positive), as typing or deleting in a
// window that ends before column `to` does; the cells uncovered get `fill`.
void ShiftRun(VideoMemory& video, int row, int from, int to, int shift, std::mt19937& rng) {
  Cell cells[kCols];
  for (int col = from; col < to; ++col) cells[col - 1] = video.At(row, col);
  for (int col = from; col < to; ++col) {
    int source = col - shift;
    video.At(row, col) = source >= from && source < to ? cells[source - 1] : RandomCell(rng);
  }
}

// One frame's worth of changes of a kind chosen at random.
void Change(VideoMemory& video, std::mt19937& rng) {
  int rows = video.Rows();
  int row = 1 + static_cast<int>(rng() % rows);
  int col = 1 + static_cast<int>(rng() % kCols);
  int n = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? 20 : 3));
  switch (rng() % 10) {
    case 0:  // typed or pasted into the row, its tail moves right off the row
      ShiftRun(video, row, col, kCols + 1, n, rng);
      break;
    case 1:  // deleted, the tail comes back and blanks in its colour follow it
      ShiftRun(video, row, col, kCols + 1, -n, rng);
      for (int c = std::max(col, kCols + 1 - n); c <= kCols; ++c) video.At(row, c).ch = ' ';
      break;
    case 2:
    case 3: {  // inside a window with a frame to its right that stays
      int to = col + static_cast<int>(rng() % (kCols + 2 - col));
      ShiftRun(video, row, col, to, rng() % 2 ? n : -n, rng);
      break;
    }
    case 4:  // the last columns
      for (int c = kCols - static_cast<int>(rng() % 3); c <= kCols; ++c)
        video.At(row, c) = RandomCell(rng);
      break;
    case 5:  // a run in a new colour
      for (int c = col; c < col + n * 3 && c <= kCols; ++c)
        video.At(row, c).attr = static_cast<uint8_t>(rng());
      break;
    case 8: {  // the row's end cleared, as a shorter line or a closed box leaves it
      uint8_t attr = rng() % 2 ? video.At(row, col).attr : RandomCell(rng).attr;
      for (int c = col; c <= kCols; ++c) video.At(row, c) = Cell{' ', attr};
      break;
    }
    case 9: {  // a long run of blanks inside rows, in one colour
      uint8_t attr = RandomCell(rng).attr;
      int last = std::min(kCols, col + 8 + static_cast<int>(rng() % 40));
      for (int r = row; r <= std::min(rows, row + n); ++r)
        for (int c = col; c <= last; ++c) video.At(r, c) = Cell{' ', attr};
      break;
    }
    case 6:  // scattered cells
      for (int i = 0; i < n; ++i)
        video.At(1 + static_cast<int>(rng() % rows), 1 + static_cast<int>(rng() % kCols)) =
            RandomCell(rng);
      break;
    default: {  // rows moved up or down, new rows come in
      int top = 1 + static_cast<int>(rng() % (rows - 1));
      int bottom = top + 1 + static_cast<int>(rng() % (rows - top));
      int by = 1 + static_cast<int>(rng() % (bottom - top));
      bool up = rng() % 2 == 0;
      for (int i = 0; i <= bottom - top; ++i) {
        int to = up ? top + i : bottom - i;
        int from = up ? to + by : to - by;
        for (int c = 1; c <= kCols; ++c) {
          video.At(to, c) = from >= top && from <= bottom ? video.At(from, c) : RandomCell(rng);
        }
      }
      break;
    }
  }
  video.SetCursor(row, col);
}

void ExpectSameScreen(const VideoMemory& expected, const VideoMemory& shown, int frame) {
  for (int row = 1; row <= expected.Rows(); ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& want = expected.At(row, col);
      const Cell& got = shown.At(row, col);
      ASSERT_EQ(int(got.ch), int(AsShown(want.ch)))
          << "frame " << frame << " row " << row << " col " << col;
      ASSERT_EQ(int(got.attr), int(want.attr))
          << "frame " << frame << " row " << row << " col " << col;
    }
  }
  ASSERT_EQ(shown.CursorRow(), expected.CursorRow()) << "frame " << frame;
  ASSERT_EQ(shown.CursorCol(), expected.CursorCol()) << "frame " << frame;
}

// A form of CSI: digits, then `final`.
bool HasCsi(const std::string& out, char final) {
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = out.find_first_not_of("0123456789", at + 2);
    if (end != std::string::npos && out[end] == final) return true;
  }
  return false;
}

TEST(TerminalWriterEmulated, EveryFrameLeavesTheScreenAsTheVideoMemory) {
  struct Run {
    const char* what;
    ColorMode mode;
    TerminalFeatures features;  // the emulator has them all
  };
  constexpr TerminalFeatures kAll{true, true};
  const Run runs[] = {
      {"VT100 forms", ColorMode::kAnsi16, {}},
      {"VT100 forms, 24-bit colour", ColorMode::kTrueColor, {}},
      {"erases only", ColorMode::kAnsi16, {true, false}},
      {"erases, saved cursor", ColorMode::kAnsi16, kAll},
      {"erases, saved cursor, 24-bit colour", ColorMode::kTrueColor, kAll},
      {"erases, saved cursor, 256 colours", ColorMode::kPalette256, kAll},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    ColorMode mode = run.mode;
    std::mt19937 rng(static_cast<unsigned>(std::string_view(run.what).size()));
    VideoMemory video;
    for (int row = 1; row <= video.Rows(); ++row)
      for (int col = 1; col <= kCols; ++col) video.At(row, col) = RandomCell(rng);
    TerminalWriter writer(mode);
    writer.SetFeatures(run.features);
    // The terminal's rows are scrolled only where its width is known to be the screen's.
    if (mode == ColorMode::kAnsi16) writer.SetTerminalColumns(kCols);
    ChildScreen screen(VideoMemory{});
    VideoMemory shown;
    bool erasedToEnd = false, erasedCells = false, restored = false;
    for (int frame = 0; frame < 800; ++frame) {
      // Now and then the screen is drawn again from scratch.
      if (frame % 200 == 199) writer.Invalidate();
      if (frame > 0) {
        int changes = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < changes; ++i) Change(video, rng);
      }
      std::string out;
      writer.Frame(video, out);
      video.ClearDirty();
      screen.Feed(out.data(), out.size());
      screen.StoreInto(shown);
      ExpectSameScreen(video, shown, frame);
      if (HasFatalFailure()) return;
      erasedToEnd = erasedToEnd || out.find("\x1b[K") != std::string::npos;
      erasedCells = erasedCells || HasCsi(out, 'X');
      restored = restored || out.find(
                                 "\x1b"
                                 "8") != std::string::npos;
    }
    EXPECT_EQ(erasedToEnd, run.features.backgroundErase) << "an erase to the row's end was sent";
    EXPECT_EQ(erasedCells, run.features.backgroundErase) << "an erase of cells was sent";
    EXPECT_EQ(restored, run.features.saveCursor) << "the cursor was brought back";
  }
}

// The PC attribute of an emulated cell drawn in the 16 ANSI colours; -1 where the cell shows the
// terminal's own background.
int ShownAttr(const VTermScreenCell& cell) {
  if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || !VTERM_COLOR_IS_INDEXED(&cell.bg)) return -1;
  int fg = VTERM_COLOR_IS_INDEXED(&cell.fg) ? cell.fg.indexed.idx : 7;
  int pcFg = SwapRedBlue(fg & 7) | (fg & 8);
  return (SwapRedBlue(cell.bg.indexed.idx & 7) << 4) | pcFg | (cell.attrs.blink ? 0x80 : 0);
}

// A terminal larger than the screen, where erasing takes the colours drawn in: the screen shows
// in its 80 columns and 25 rows, and nothing the writer sends (erases, cells inserted or deleted
// in a row, a screen drawn again) reaches the columns after the 80th or the rows below the 25th,
// which show the terminal's own blank; what was painted there before the terminal grew is
// cleared by the first frame.
TEST(TerminalWriterEmulated, NothingReachesPastTheScreenOnALargerTerminal) {
  constexpr int kWide = 100, kTall = 30;
  std::mt19937 rng(5);
  VideoMemory video;
  for (int row = 1; row <= video.Rows(); ++row)
    for (int col = 1; col <= kCols; ++col) video.At(row, col) = RandomCell(rng);
  TerminalWriter writer(ColorMode::kAnsi16);
  writer.SetTerminalColumns(kWide);
  writer.SetTerminalRows(kTall);
  writer.SetFeatures({true, true});
  VTerm* vt = vterm_new(kTall, kWide);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  const std::string painted = "\x1b[44m\x1b[2J";  // the screen of the smaller terminal
  vterm_input_write(vt, painted.data(), painted.size());
  bool erasedCells = false;
  for (int frame = 0; frame < 400 && !HasFailure(); ++frame) {
    if (frame % 100 == 99) writer.Invalidate();
    if (frame > 0) Change(video, rng);
    std::string out;
    writer.Frame(video, out);
    video.ClearDirty();
    erasedCells = erasedCells || HasCsi(out, 'X');
    vterm_input_write(vt, out.data(), out.size());
    for (int row = 0; row < kTall && !HasFailure(); ++row) {
      for (int col = 0; col < kWide && !HasFailure(); ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
        bool inside = row < video.Rows() && col < kCols;
        uint32_t want = inside ? Cp437ToUnicode(AsShown(video.At(row + 1, col + 1).ch)) : 0;
        if (want == U' ' && cell.chars[0] == 0) want = 0;
        EXPECT_EQ(cell.chars[0], want)
            << "frame " << frame << " row " << row + 1 << " col " << col + 1;
        EXPECT_EQ(ShownAttr(cell), inside ? video.At(row + 1, col + 1).attr : -1)
            << "frame " << frame << " row " << row + 1 << " col " << col + 1;
      }
    }
  }
  EXPECT_TRUE(erasedCells) << "runs of blanks are still erased, within the screen";
  vterm_free(vt);
}

// A terminal of 80 columns and more rows than the screen: rows scrolled by it, with line feeds,
// reverse indexes or lines inserted or deleted, move inside the screen's rows and bring none in
// from below them.
TEST(TerminalWriterEmulated, RowsScrolledOnATallerTerminalStayInTheScreen) {
  constexpr int kTall = 35;
  for (int by : {4, 2, -2, -5}) {
    SCOPED_TRACE(by);
    std::mt19937 rng(7);
    VideoMemory video;
    for (int row = 1; row <= video.Rows(); ++row)
      for (int col = 1; col <= kCols; ++col) video.At(row, col) = RandomCell(rng);
    TerminalWriter writer(ColorMode::kAnsi16);
    writer.SetTerminalColumns(kCols);
    writer.SetTerminalRows(kTall);
    VTerm* vt = vterm_new(kTall, kCols);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    std::string first;
    writer.Frame(video, first);
    video.ClearDirty();
    vterm_input_write(vt, first.data(), first.size());
    // The whole screen moved down (by > 0) or up, the rows uncovered new.
    VideoMemory moved = video;
    for (int row = 1; row <= video.Rows(); ++row) {
      int from = row - by;
      for (int col = 1; col <= kCols; ++col) {
        moved.At(row, col) =
            from >= 1 && from <= video.Rows() ? video.At(from, col) : RandomCell(rng);
      }
    }
    for (int row = 1; row <= video.Rows(); ++row)
      for (int col = 1; col <= kCols; ++col) video.At(row, col) = moved.At(row, col);
    std::string out;
    writer.Frame(video, out);
    EXPECT_TRUE(HasCsi(out, 'L') || HasCsi(out, 'M') || out.find('\n') != std::string::npos ||
                out.find("\x1bM") != std::string::npos)
        << "the rows were scrolled by the terminal";
    vterm_input_write(vt, out.data(), out.size());
    // The first cell that is not as it should be.
    std::string wrong;
    for (int row = 0; row < kTall && wrong.empty(); ++row) {
      for (int col = 0; col < kCols && wrong.empty(); ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
        bool inside = row < video.Rows();
        uint32_t want = inside ? Cp437ToUnicode(AsShown(video.At(row + 1, col + 1).ch)) : 0;
        if (want == U' ' && cell.chars[0] == 0) want = 0;
        int attr = inside ? video.At(row + 1, col + 1).attr : -1;
        if (cell.chars[0] != want || ShownAttr(cell) != attr)
          wrong = "row " + std::to_string(row + 1) + " col " + std::to_string(col + 1);
      }
    }
    EXPECT_EQ(wrong, "");
    vterm_free(vt);
  }
}

}  // namespace
}  // namespace korvan
