// Text-mode video memory and the screen operations on it.
#include "platform/video_memory.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "platform/heap_arena.h"

namespace korvan {

// Keeps the text screen as one array of cells and does the drawing, copying and scrolling in it.
// Positions are turned into an index by Index, runs of cells are cut to the screen by Clip, and
// changed rows are flagged in dirty_ so that the host knows what to show again. DrawFrame is built
// on WriteString, and both scrolls use Fill for the rows they free. Teletype and WriteCharAttr
// work at the stored cursor position. SaveRect hands out a heap copy that its holder owns until
// RestoreRect frees it.
FrameChars FrameCharsOf(FrameStyle style) noexcept {
  if (style == FrameStyle::kDouble) return {201, 187, 200, 188, 205, 186};
  return {218, 191, 192, 217, 196, 179};
}

// Every row starts dirty, so the host's first pass shows the whole screen.
VideoMemory::VideoMemory() noexcept {
  MarkAllDirty();
}

void VideoMemory::SetRows(int rows) noexcept {
  // Any count other than 43 or 50 becomes 25, which keeps rows_ within the fixed arrays.
  rows_ = (rows == 43 || rows == 50) ? rows : 25;
  cells_.fill(Cell{});
  // A cursor on row 40 of 43 moves to row 25 when the screen shrinks to 25; the column stays valid
  // because the width never changes.
  cursorRow_ = std::min(cursorRow_, rows_);
  MarkAllDirty();
}

Cell& VideoMemory::At(int row, int col) noexcept {
  // The caller gets a writable reference and may change the cell unseen, so the row is marked in
  // advance, even if the caller only reads.
  dirty_[row - 1] = true;
  return cells_[Index(row, col)];
}

// How many of `count` cells from (row, col) lie on the screen.
int VideoMemory::Clip(int row, int col, int count) const noexcept {
  if (row < 1 || row > rows_ || col < 1 || col > kColumns || count <= 0) return 0;
  // With 25 rows, 10 cells from (25, 78) start at index 1997 of 2000, so 3 remain.
  return std::min(count, rows_ * kColumns - Index(row, col));
}

// Needs a clipped count above zero, so that the last row stays on the screen. Five cells from (1,
// 78) end at index 81, and 81 / 80 = 1 marks the second row as well.
void VideoMemory::MarkDirty(int row, int col, int count) noexcept {
  int first = row - 1;
  int last = (Index(row, col) + count - 1) / kColumns;
  for (int r = first; r <= last; ++r) dirty_[r] = true;
}

void VideoMemory::WriteString(int row, int col, std::string_view text, uint8_t attr) noexcept {
  int n = Clip(row, col, static_cast<int>(text.size()));
  Cell* out = &cells_[Index(row, col)];
  // Rows lie one after another in the array, so a run past column 80 continues in the next row
  // without extra work.
  for (int i = 0; i < n; ++i) out[i] = Cell{static_cast<uint8_t>(text[i]), attr};
  if (n > 0) MarkDirty(row, col, n);
}

void VideoMemory::WriteStringKeepAttr(int row, int col, std::string_view text) noexcept {
  int n = Clip(row, col, static_cast<int>(text.size()));
  Cell* out = &cells_[Index(row, col)];
  for (int i = 0; i < n; ++i) out[i].ch = static_cast<uint8_t>(text[i]);
  if (n > 0) MarkDirty(row, col, n);
}

void VideoMemory::SetAttr(int row, int col, int count, uint8_t attr) noexcept {
  int n = Clip(row, col, count);
  Cell* out = &cells_[Index(row, col)];
  for (int i = 0; i < n; ++i) out[i].attr = attr;
  if (n > 0) MarkDirty(row, col, n);
}

void VideoMemory::Fill(int top, int left, int bottom, int right, uint8_t ch,
                       uint8_t attr) noexcept {
  // Each side is clipped separately, so unlike a string a rectangle never wraps into the next row.
  // One that ends up empty changes nothing.
  top = std::max(top, 1), left = std::max(left, 1);
  bottom = std::min(bottom, rows_), right = std::min(right, kColumns);
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) cells_[Index(r, c)] = Cell{ch, attr};
    if (left <= right) dirty_[r - 1] = true;
  }
}

// Returns fewer than `count` characters at the end of the screen and none for a start outside it.
// The bytes stay CP437, unlike the UTF-8 of RowText.
std::string VideoMemory::ReadChars(int row, int col, int count) const {
  int n = Clip(row, col, count);
  std::string out(n, ' ');
  const Cell* in = &cells_[Index(row, col)];
  for (int i = 0; i < n; ++i) out[i] = static_cast<char>(in[i].ch);
  return out;
}

SavedRect VideoMemory::SaveRect(HeapArena& heap, int top, int left, int bottom,
                                int right) noexcept {
  SavedRect saved{top, left, bottom, right, nullptr};
  int width = right - left + 1, height = bottom - top + 1;
  if (width <= 0 || height <= 0) return saved;
  saved.copy = heap.Allocate(static_cast<uint32_t>(width * height * sizeof(Cell)));
  if (saved.copy == nullptr) return saved;
  // Screen rows are 80 cells apart but the copy is packed, so each row is copied on its own to
  // offset r * width cells.
  for (int r = 0; r < height; ++r)
    std::memcpy(saved.copy + r * width * sizeof(Cell), &cells_[Index(top + r, left)],
                width * sizeof(Cell));
  return saved;
}

void VideoMemory::RestoreRect(HeapArena& heap, SavedRect& saved) noexcept {
  if (saved.Empty()) return;
  PutBackRect(saved);
  heap.Free(saved.copy);
  // With the pointer cleared, a second call finds the rectangle empty and does not free the copy
  // twice.
  saved.copy = nullptr;
}

void VideoMemory::PutBackRect(const SavedRect& saved) noexcept {
  if (saved.Empty()) return;
  int width = saved.right - saved.left + 1, height = saved.bottom - saved.top + 1;
  // The screen may have fewer rows now than when the rectangle was saved; the rows below its end
  // are left out.
  for (int r = 0; r < height && saved.top + r <= rows_; ++r) {
    std::memcpy(&cells_[Index(saved.top + r, saved.left)], saved.copy + r * width * sizeof(Cell),
                width * sizeof(Cell));
    dirty_[saved.top + r - 1] = true;
  }
}

void VideoMemory::DrawFrame(int top, int left, int bottom, int right, FrameStyle style,
                            uint8_t attr, std::string_view title, uint8_t titleAttr) noexcept {
  FrameChars f = FrameCharsOf(style);
  // Columns between the corners. Zero still gives a frame of two touching corners; less draws
  // nothing.
  int inner = right - left - 1;
  if (inner < 0 || bottom <= top) return;
  std::string line(inner, static_cast<char>(f.horizontal));
  WriteString(top, left,
              std::string(1, static_cast<char>(f.topLeft)) + line + static_cast<char>(f.topRight),
              attr);
  for (int r = top + 1; r < bottom; ++r) {
    WriteString(r, left, std::string(1, static_cast<char>(f.vertical)), attr);
    WriteString(r, right, std::string(1, static_cast<char>(f.vertical)), attr);
  }
  WriteString(
      bottom, left,
      std::string(1, static_cast<char>(f.bottomLeft)) + line + static_cast<char>(f.bottomRight),
      attr);
  if (!title.empty()) {
    int len = std::min(static_cast<int>(title.size()), inner);
    // In a frame from column 31 to 55, inner is 23, and a title of 16 characters starts at 31 + 1
    // + 3 = 35. An odd blank goes to the right.
    WriteString(top, left + 1 + (inner - len) / 2, title.substr(0, len), titleAttr);
  }
}

void VideoMemory::ScrollUp(int top, int left, int bottom, int right, int lines,
                           uint8_t attr) noexcept {
  int height = bottom - top + 1, width = right - left + 1;
  if (height <= 0 || width <= 0) return;
  // Scrolling by the full height or more leaves nothing to move, so it clears just as 0 does.
  if (lines <= 0 || lines >= height) {
    Fill(top, left, bottom, right, ' ', attr);
    return;
  }
  // Goes from the top down, so that each source row is read before it is overwritten. The
  // rectangle is used unclipped here and must lie on the screen.
  for (int r = top; r + lines <= bottom; ++r) {
    std::memmove(&cells_[Index(r, left)], &cells_[Index(r + lines, left)], width * sizeof(Cell));
    dirty_[r - 1] = true;
  }
  Fill(bottom - lines + 1, left, bottom, right, ' ', attr);
}

void VideoMemory::ScrollDown(int top, int left, int bottom, int right, int lines,
                             uint8_t attr) noexcept {
  int height = bottom - top + 1, width = right - left + 1;
  if (height <= 0 || width <= 0) return;
  if (lines <= 0 || lines >= height) {
    Fill(top, left, bottom, right, ' ', attr);
    return;
  }
  // The mirror of ScrollUp: from the bottom up, because the rows now move downwards over their own
  // sources.
  for (int r = bottom; r - lines >= top; --r) {
    std::memmove(&cells_[Index(r, left)], &cells_[Index(r - lines, left)], width * sizeof(Cell));
    dirty_[r - 1] = true;
  }
  Fill(top, left, top + lines - 1, right, ' ', attr);
}

// Clamping keeps the cursor on a real cell, which Teletype relies on when it indexes the array.
void VideoMemory::SetCursor(int row, int col) noexcept {
  cursorRow_ = std::clamp(row, 1, rows_);
  cursorCol_ = std::clamp(col, 1, kColumns);
}

bool VideoMemory::Teletype(uint8_t ch) noexcept {
  switch (ch) {
    case 7:
      return true;
    case 8:
      // Backspace only moves the cursor; the character stays, and column 1 is the limit.
      if (cursorCol_ > 1) --cursorCol_;
      return false;
    case 13:
      cursorCol_ = 1;
      return false;
    // A line feed keeps the column and goes straight to the row step below the switch.
    case 10:
      break;
    default:
      cells_[Index(cursorRow_, cursorCol_)].ch = ch;
      dirty_[cursorRow_ - 1] = true;
      // After column 80 the cursor wraps at once and shares the line feed's row step, scrolling if
      // it was on the last row.
      if (++cursorCol_ <= kColumns) return false;
      cursorCol_ = 1;
      break;
  }
  if (cursorRow_ < rows_) {
    ++cursorRow_;
  } else {
    // The new bottom row takes the attribute of the screen's last cell, read before the scroll.
    ScrollUp(1, 1, rows_, kColumns, 1, At(rows_, kColumns).attr);
  }
  return false;
}

void VideoMemory::WriteCharAttr(uint8_t ch, uint8_t attr, int count) noexcept {
  int n = Clip(cursorRow_, cursorCol_, count);
  Cell* out = &cells_[Index(cursorRow_, cursorCol_)];
  for (int i = 0; i < n; ++i) out[i] = Cell{ch, attr};
  if (n > 0) MarkDirty(cursorRow_, cursorCol_, n);
}

std::string VideoMemory::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) AppendUtf8(out, Cp437ToUnicode(At(row, c).ch));
  return out;
}

std::string VideoMemory::ScreenText() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) out += RowText(r) + '\n';
  return out;
}

}  // namespace korvan
