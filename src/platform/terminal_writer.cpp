// Frame differences as terminal output: the 16 CGA colours in PC order, blink from bit 7, the
// cursor as the terminal's block, underline or hidden cursor.
#include "platform/terminal_writer.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/palette256.h"
#include "platform/pc_colors.h"
#include "platform/terminal_bytes.h"

namespace korvan {
namespace {

// Cells inserted or deleted in a row are looked for up to this many at once, and only used when
// at least this many cells of the row then need not be sent again.
constexpr int kMaxShift = 16;
constexpr int kMinShiftKept = 4;
// A row's plain difference this short cannot be beaten by inserting or deleting cells.
constexpr size_t kShiftWorthFrom = 6;
// ESC 7 where the frame's bytes pass the cursor's place, ESC 8 at their end.
constexpr char kSaveCursor[] = {'\x1b', '7', 0};
constexpr char kRestoreCursor[] = {'\x1b', '8', 0};
constexpr size_t kSaveRestoreBytes = 4;
// About half of what a change of both colours costs.
constexpr size_t kColourChangeGuess = 4;

// A move along the row by `count` columns: CSI, the count when it is over one, and C or D.
int SidewaysMoveBytes(int count) {
  return 3 + (count > 1 ? Digits(count) : 0);
}

// DECSCUSR styles: blinking block and blinking underline, as the PC's cursor blinks.
constexpr int kBlockStyle = 1;
constexpr int kUnderlineStyle = 3;

}  // namespace

void TerminalWriter::Frame(const VideoMemory& video, std::string& out) {
  constexpr int kCols = VideoMemory::kColumns;
  bool full = !valid_ || rows_ != video.Rows();
  const Cell* now = video.Data();
  targetRow_ = video.GetCursorShape().Hidden() ? 0 : video.CursorRow();
  targetCol_ = video.CursorCol();
  saveIn_ = nullptr;
  std::string bytes;
  if (full) {
    // The cursor is hidden while the whole screen is drawn, and shown again at its place.
    bytes += "\x1b[?25l";
    cursorShown_ = false;
    sgr_ = -1;
    rows_ = video.Rows();
    valid_ = true;
    // Where erasing keeps the colour, the screen is erased in the colour of most of its blanks
    // and only the other cells are written; on a larger terminal the erase clears the rest of it
    // in its own colours. The colours are set from a reset either way.
    int fill =
        features_.backgroundErase && !LargerTerminal() ? MostCommonBlank(now, rows_ * kCols) : -1;
    if (fill >= 0) {
      SetAttr(static_cast<uint8_t>(fill), bytes);
    } else {
      bytes += "\x1b[0m";
    }
    bytes += "\x1b[r\x1b[H\x1b[2J";
    regionTop_ = 1;
    regionBottom_ = TerminalBottom();
    curRow_ = curCol_ = 1;
    std::array<Cell, kCols> blank;
    blank.fill(Cell{' ', static_cast<uint8_t>(fill)});
    for (int row = 1; row <= rows_; ++row) {
      WriteDifferences(row, now + (row - 1) * kCols, blank.data(), nullptr, fill < 0, bytes);
    }
  } else {
    for (int row = 0; row < rows_; ++row) {
      nowHash_[row] = video.RowDirty(row + 1) ? RowHash(now + row * kCols) : lastHash_[row];
    }
    const PenState start = Pen();
    // Rows scrolled by the terminal first where some moved: the plain difference then stops as
    // soon as it is no shorter.
    std::string scrolled;
    PenState scrolledEnd = start;
    RowScroll scroll = columns_ == kCols ? FindScroll(video) : RowScroll{};
    if (scroll.by != 0) {
      std::array<Cell, kCols* VideoMemory::kMaxRows> shown = last_;
      std::array<bool, VideoMemory::kMaxRows> written{};
      // Rows the scroll leaves alone go first while they need no colour change.
      WriteRows(video, shown.data(), scroll, true, SIZE_MAX, written, scrolled);
      ScrollRows(video, scroll, shown.data(), scrolled);
      WriteRows(video, shown.data(), scroll, false, SIZE_MAX, written, scrolled);
      scrolledEnd = Pen();
      SetPen(start);
    }
    std::array<bool, VideoMemory::kMaxRows> written{};
    WriteRows(video, last_.data(), {}, false, scrolled.empty() ? SIZE_MAX : scrolled.size(),
              written, bytes);
    if (!scrolled.empty() && scrolled.size() <= bytes.size()) {
      SetPen(scrolledEnd);
      bytes = std::move(scrolled);
      Adopt(scrolled, bytes, 0);
    }
  }
  size_t base = out.size();
  out += bytes;
  Adopt(bytes, out, base);
  std::copy_n(now, last_.size(), last_.begin());  // Data() holds the largest screen
  for (int row = 0; row < rows_; ++row) {
    lastHash_[row] = full ? RowHash(now + row * kCols) : nowHash_[row];
  }
  ShowCursor(video, out);
  saveIn_ = nullptr;
}

void TerminalWriter::WriteRows(const VideoMemory& video, const Cell* shown, const RowScroll& scroll,
                               bool beforeScroll, size_t budget,
                               std::array<bool, VideoMemory::kMaxRows>& written, std::string& out) {
  constexpr int kCols = VideoMemory::kColumns;
  auto inRegion = [&](int row) { return row >= scroll.top && row <= scroll.bottom; };
  // Each row to write with the colours of its first change, -1 for a row written whole.
  std::array<int, VideoMemory::kMaxRows> lead;
  int pending = 0;
  for (int row = 1; row <= rows_; ++row) {
    lead[row - 1] = -2;  // nothing to write
    if (written[row - 1] || (beforeScroll && inRegion(row))) continue;
    const Cell* now = video.Data() + (row - 1) * kCols;
    const Cell* was = shown + (row - 1) * kCols;
    bool incoming = row >= scroll.blankTop && row <= scroll.blankBottom;
    if (incoming && !scroll.blanksKnown) {
      lead[row - 1] = now[0].attr;
    } else if (incoming || video.RowDirty(row) || inRegion(row)) {
      int col = 0;
      while (col < kCols && now[col] == was[col]) ++col;
      if (col == kCols) continue;
      lead[row - 1] = now[col].attr;
    } else {
      continue;
    }
    ++pending;
  }
  // Rows in order, but the next one whose first change needs no colour change first.
  while (pending > 0 && out.size() < budget) {
    int pick = 0;
    for (int row = 1; row <= rows_; ++row) {
      if (lead[row - 1] == -2) continue;
      if (lead[row - 1] == sgr_) {
        pick = row;
        break;
      }
      if (pick == 0) pick = row;
    }
    if (beforeScroll && lead[pick - 1] != sgr_) return;
    const Cell* now = video.Data() + (pick - 1) * kCols;
    const Cell* was = shown + (pick - 1) * kCols;
    if (pick >= scroll.blankTop && pick <= scroll.blankBottom && !scroll.blanksKnown) {
      WriteDifferences(pick, now, nullptr, nullptr, true, out);
    } else {
      WriteRow(pick, now, was, out);
    }
    lead[pick - 1] = -2;
    written[pick - 1] = true;
    --pending;
  }
}

void TerminalWriter::WriteDifferences(int row, const Cell* now, const Cell* shown,
                                      const bool* known, bool all, std::string& out) {
  constexpr int kCols = VideoMemory::kColumns;
  auto same = [&](int col) { return (!known || known[col - 1]) && now[col - 1] == shown[col - 1]; };
  int col = 1;
  while (col <= kCols) {
    if (!all && same(col)) {
      ++col;
      continue;
    }
    Bridge(row, col, now, out);
    if (int after = EraseRun(row, col, now, shown, known, all, out); after != col) {
      col = after;
      continue;
    }
    WriteCell(row, col, now[col - 1], out);
    ++col;
  }
}

void TerminalWriter::Bridge(int row, int col, const Cell* now, std::string& out) {
  if (curRow_ != row || curCol_ == 0 || curCol_ >= col) return;
  int gap = col - curCol_;
  if (gap >= SidewaysMoveBytes(gap)) return;
  for (int c = curCol_; c < col; ++c) {
    const Cell& cell = now[c - 1];
    if (cell.attr != sgr_ || cell.ch < 0x20 || cell.ch > 0x7E) return;
  }
  for (int c = curCol_; c < col; ++c) WriteCell(row, c, now[c - 1], out);
}

int TerminalWriter::EraseRun(int row, int col, const Cell* now, const Cell* shown,
                             const bool* known, bool all, std::string& out) {
  constexpr int kCols = VideoMemory::kColumns;
  const Cell blank = now[col - 1];
  if (!features_.backgroundErase || blank.ch != ' ' || (blank.attr & 0x80) != 0) return col;
  int end = col, differing = 0;
  for (; end <= kCols && now[end - 1] == blank; ++end) {
    if (all || (known && !known[end - 1]) || shown[end - 1] != blank) ++differing;
  }
  // Blanks cost a byte each; an erase to the row's end three, one of a count of cells a few
  // more and a move past them. A wider terminal's row goes on after the screen's.
  bool toEnd = end > kCols && columns_ <= kCols;
  if (differing <= (toEnd ? 3 : 7 + 2 * Digits(end - col))) return col;
  MoveTo(row, col, out);
  SetAttr(blank.attr, out);
  out += "\x1b[";
  if (toEnd) {
    out += 'K';
  } else {
    if (end - col > 1) AppendNumber(out, end - col);
    out += 'X';
  }
  return end;
}

bool TerminalWriter::ErasedCell(Cell& blank) const noexcept {
  if (!features_.backgroundErase || sgr_ < 0 || (sgr_ & 0x80) != 0) return false;
  blank = Cell{' ', static_cast<uint8_t>(sgr_)};
  return true;
}

void TerminalWriter::WriteRow(int row, const Cell* now, const Cell* last, std::string& out) {
  constexpr int kCols = VideoMemory::kColumns;
  int first = 1;
  while (first <= kCols && now[first - 1] == last[first - 1]) ++first;
  if (first > kCols) return;
  int end = kCols;  // one past the last changed column is end + 1
  while (now[end - 1] == last[end - 1]) --end;

  const PenState start = Pen();
  std::string best;
  WriteDifferences(row, now, last, nullptr, false, best);
  PenState bestEnd = Pen();
  auto done = [&] {
    size_t base = out.size();
    out += best;
    SetPen(bestEnd);
    Adopt(best, out, base);
  };
  // Nor can it when the row showed one cell throughout the change (blanks).
  if (best.size() < kShiftWorthFrom ||
      std::all_of(last + first, last + end, [&](const Cell& c) { return c == last[first - 1]; })) {
    return done();
  }

  // The shift by `count` cells that keeps the most cells of the changed span where they belong.
  auto bestShift = [&](bool insert) {
    int bestCount = 0, bestKept = 0;
    for (int n = 1; n <= kMaxShift && n < end - first + 1; ++n) {
      int kept = 0;
      for (int col = first; col + n <= end; ++col) {
        kept += insert ? now[col + n - 1] == last[col - 1] : now[col - 1] == last[col + n - 1];
      }
      if (kept > bestKept) {
        bestKept = kept;
        bestCount = n;
      }
    }
    return bestKept >= kMinShiftKept ? bestCount : 0;
  };
  auto consider = [&](std::initializer_list<std::pair<int, int>> shifts) {
    SetPen(start);
    std::array<Cell, kCols> shown;
    std::array<bool, kCols> known;
    std::copy(last, last + kCols, shown.begin());
    known.fill(true);
    std::string bytes;
    for (auto [col, count] : shifts) ShiftCells(row, col, count, shown.data(), known.data(), bytes);
    WriteDifferences(row, now, shown.data(), known.data(), false, bytes);
    if (bytes.size() < best.size()) {
      best = std::move(bytes);
      Adopt(bytes, best, 0);
      bestEnd = Pen();
    }
  };
  if (int n = bestShift(true)) {
    // Cells after the changed span stay: as many are deleted before them first. So are the
    // terminal's columns after the 80th unless it has none, which cells pushed on would show in.
    if (columns_ == kCols) consider({{first, n}});
    if (end < kCols || columns_ != kCols) consider({{end + 1 - n, -n}, {first, n}});
  }
  if (int n = bestShift(false)) {
    // Cells are deleted from the left of a run of like cells before the change, which the
    // delete leaves as they are: the shift of a row in a window moved sideways starts where the
    // cursor gets to cheaply.
    int from = first;
    while (from > 1 && last[from - 2 + n] == last[from - 2]) --from;
    // On a wider terminal a delete pulls in the cells after the 80th and blanks the terminal's
    // last ones: as many are inserted after the span, which puts those back.
    if (columns_ <= kCols) consider({{from, -n}});
    if (end < kCols || columns_ > kCols) consider({{from, -n}, {end + 1 - n, n}});
  }
  done();
}

void TerminalWriter::ShiftCells(int row, int col, int count, Cell* shown, bool* known,
                                std::string& out) {
  constexpr int kCols = VideoMemory::kColumns;
  if (row < regionTop_ || row > regionBottom_) {
    // Some terminals insert and delete only inside the scroll region.
    out += "\x1b[r";
    regionTop_ = 1;
    regionBottom_ = TerminalBottom();
    curRow_ = curCol_ = 1;
  }
  MoveTo(row, col, out);
  int n = count > 0 ? count : -count;
  out += "\x1b[";
  if (n > 1) AppendNumber(out, n);
  out += count > 0 ? '@' : 'P';
  // The cells the terminal blanks are left unknown unless it blanks them in the colours it
  // draws in; they are then written again.
  Cell blank;
  bool blanked = ErasedCell(blank);
  Cell* begin = shown + (col - 1);
  bool* knownBegin = known + (col - 1);
  Cell* opened = count > 0 ? begin : shown + kCols - n;
  if (count > 0) {
    std::copy_backward(begin, shown + kCols - n, shown + kCols);
    std::copy_backward(knownBegin, known + kCols - n, known + kCols);
  } else {
    std::copy(begin + n, shown + kCols, begin);
    std::copy(knownBegin + n, known + kCols, knownBegin);
  }
  std::fill(opened, opened + n, blank);
  std::fill(known + (opened - shown), known + (opened - shown) + n, blanked);
}

void TerminalWriter::WriteCell(int row, int col, const Cell& cell, std::string& out) {
  MoveTo(row, col, out);
  SetAttr(cell.attr, out);
  if (cell.ch >= 0x20 && cell.ch < 0x7F) {
    out += static_cast<char>(cell.ch);
  } else {
    AppendUtf8(out, Cp437ToUnicode(cell.ch));
  }
  // After the last column the terminal waits to wrap; where it then is depends on the terminal.
  curCol_ = col == VideoMemory::kColumns ? 0 : col + 1;
  if (curCol_ == 0) curRow_ = 0;
}

void TerminalWriter::ShowCursor(const VideoMemory& video, std::string& out) {
  CursorShape shape = video.GetCursorShape();
  if (shape.Hidden()) {
    if (cursorShown_) out += "\x1b[?25l";
    cursorShown_ = false;
    return;
  }
  // A shape that starts in the upper half of the character cell is a block.
  int style = (shape.start & 0x1F) < 4 ? kBlockStyle : kUnderlineStyle;
  if (style != cursorStyle_) {
    out += "\x1b[";
    AppendNumber(out, style);
    out += " q";
    cursorStyle_ = style;
  }
  const PenState before = Pen();
  std::string move;
  MoveTo(targetRow_, targetCol_, move);
  // Of the two ways back, the one that leaves the colours of the cell under the cursor is
  // worth a few bytes: the next frame most often starts there, with what is typed.
  const int under = video.At(targetRow_, targetCol_).attr;
  auto colours = [under](int sgr) { return sgr == under ? 0 : kColourChangeGuess; };
  if (features_.saveCursor && before.saveIn == &out && !move.empty() &&
      kSaveRestoreBytes + colours(before.saveSgr) <= move.size() + colours(sgr_)) {
    // Back to where the bytes passed the place, in the colours drawn in there.
    out.insert(before.saveAt, kSaveCursor);
    out += kRestoreCursor;
    sgr_ = before.saveSgr;
  } else {
    out += move;
  }
  if (!cursorShown_) out += "\x1b[?25h";
  cursorShown_ = true;
}

void TerminalWriter::MoveTo(int row, int col, std::string& out) {
  NotePen(out);
  if (row == curRow_ && col == curCol_) return;
  enum Form { kPosition, kReturn, kNextLine, kRight, kLeft };
  // CSI row;col H, without the parts that are 1.
  Form form = kPosition;
  int bytes = 3 + (row != 1 || col != 1 ? Digits(row) : 0) + (col != 1 ? 1 + Digits(col) : 0);
  auto consider = [&](Form candidate, int length) {
    if (length < bytes) {
      form = candidate;
      bytes = length;
    }
  };
  int by = col - curCol_;
  if (curRow_ == row && curCol_ != 0) {
    if (col == 1) consider(kReturn, 1);
    int count = by > 0 ? by : -by;
    consider(by > 0 ? kRight : kLeft, SidewaysMoveBytes(count));
  } else if (curRow_ != 0 && row == curRow_ + 1 && col == 1 && curRow_ != regionBottom_) {
    consider(kNextLine, 2);  // at the region's bottom a line feed would scroll it
  }
  switch (form) {
    case kPosition:
      out += "\x1b[";
      if (row != 1 || col != 1) AppendNumber(out, row);
      if (col != 1) {
        out += ';';
        AppendNumber(out, col);
      }
      out += 'H';
      break;
    case kReturn:
      out += '\r';
      break;
    case kNextLine:
      out += "\r\n";
      break;
    case kRight:
    case kLeft:
      out += "\x1b[";
      if (by > 1 || by < -1) AppendNumber(out, by > 0 ? by : -by);
      out += form == kRight ? 'C' : 'D';
      break;
  }
  curRow_ = row;
  curCol_ = col;
}

void TerminalWriter::SetAttr(uint8_t attr, std::string& out) {
  if (sgr_ == attr) return;
  out += "\x1b[";
  bool first = true;
  auto part = [&]() {
    if (!first) out += ';';
    first = false;
  };
  uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  bool blink = (attr & 0x80) != 0;
  bool known = sgr_ >= 0;
  auto old = static_cast<uint8_t>(known ? sgr_ : 0);
  if (!known) {
    part();
    out += '0';
  }
  if (!known || (old & 0x0F) != fg) {
    part();
    AppendColor(fg, false, out);
  }
  if (!known || ((old >> 4) & 0x07) != bg) {
    part();
    AppendColor(bg, true, out);
  }
  if (known ? ((old & 0x80) != 0) != blink : blink) {
    part();
    out += blink ? "5" : "25";
  }
  out += 'm';
  sgr_ = attr;
}

void TerminalWriter::AppendColor(uint8_t color, bool background, std::string& out) const {
  if (mode_ == ColorMode::kTrueColor) {
    const Rgb& c = kPcPalette[color];
    out += background ? "48;2;" : "38;2;";
    AppendNumber(out, c.r);
    out += ';';
    AppendNumber(out, c.g);
    out += ';';
    AppendNumber(out, c.b);
    return;
  }
  if (mode_ == ColorMode::kPalette256) {
    out += background ? "48;5;" : "38;5;";
    AppendNumber(out, Palette256OfPcColor(color));
    return;
  }
  int ansi = SwapRedBlue(color & 7);
  bool bright = (color & 0x08) != 0;
  AppendNumber(out, (background ? 40 : bright ? 90 : 30) + ansi);
}

void TerminalWriter::Notice(int termCols, int termRows, int needRows, std::string& out) {
  out += "\x1b[0m\x1b[?25l\x1b[r\x1b[H\x1b[2J";
  std::string text = "Korvan needs a terminal of at least 80 columns by ";
  AppendNumber(text, needRows);
  text += " rows; this one has ";
  AppendNumber(text, termCols);
  text += " by ";
  AppendNumber(text, termRows);
  text += ". Make the window larger to go on.";
  // Words wrapped to the terminal's width.
  int col = 0, row = 1;
  size_t pos = 0;
  while (pos < text.size() && row <= termRows) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + pos, end - pos);
    int len = static_cast<int>(word.size());
    if (col > 0 && col + 1 + len > termCols) {
      if (++row > termRows) break;
      out += "\r\n";
      col = 0;
    } else if (col > 0) {
      out += ' ';
      ++col;
    }
    out += word.substr(0, static_cast<size_t>(termCols > 0 ? termCols : 0));
    col += len;
    pos = end + 1;
  }
  valid_ = false;
  cursorShown_ = false;
  curRow_ = curCol_ = 0;
  regionTop_ = regionBottom_ = 0;
}

}  // namespace korvan
