// The emulated PC's text-mode video memory: 80 columns by 25, 43 or 50 rows of CP437 character
// and attribute cells, the cursor, and the screen operations of the BIOS and the screen-writing
// facility. Plain memory with no I/O; the host shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

class HeapArena;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class FrameStyle { kSingle, kDouble };

// The six box-drawing characters of a frame.
struct FrameChars {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
FrameChars FrameCharsOf(FrameStyle style) noexcept;

// Cursor shape as start and end scan line; bit 5 of the start line hides the cursor, as on a PC.
struct CursorShape {
  uint8_t start = 6;
  uint8_t end = 7;
  bool Hidden() const { return (start & 0x20) != 0; }
  bool operator==(const CursorShape&) const = default;
};
inline constexpr CursorShape kUnderlineCursor{6, 7};
inline constexpr CursorShape kBlockCursor{0, 7};
// The half-height cursor of overtype, beside the full-height block of insert.
inline constexpr CursorShape kHalfCursor{4, 7};
inline constexpr CursorShape kHiddenCursor{0x20, 0};

// A rectangle of screen cells saved into a heap copy; empty when the heap had no room.
struct SavedRect {
  int top = 0, left = 0, bottom = 0, right = 0;
  uint8_t* copy = nullptr;
  bool Empty() const { return copy == nullptr; }
};

// All positions are host positions: rows 1..Rows(), columns 1..80. A string written past the end
// of a row goes on at the start of the next, as it does in real video memory, and stops at the
// end of the screen.
class VideoMemory {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 50;

  VideoMemory() noexcept;

  int Rows() const noexcept { return rows_; }
  // Switches to 25, 43 or 50 rows; the screen is cleared to attribute 07h as a mode set does.
  void SetRows(int rows) noexcept;

  const Cell& At(int row, int col) const noexcept { return cells_[Index(row, col)]; }
  Cell& At(int row, int col) noexcept;
  const Cell* Data() const noexcept { return cells_.data(); }

  void WriteString(int row, int col, std::string_view text, uint8_t attr) noexcept;
  void WriteStringKeepAttr(int row, int col, std::string_view text) noexcept;
  void SetAttr(int row, int col, int count, uint8_t attr) noexcept;
  void Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) noexcept;
  void Clear(uint8_t attr) noexcept { Fill(1, 1, rows_, kColumns, ' ', attr); }
  std::string ReadChars(int row, int col, int count) const;

  // Pre: the rectangle lies on the screen. Returns an empty SavedRect when the heap is full.
  SavedRect SaveRect(HeapArena& heap, int top, int left, int bottom, int right) noexcept;
  // Puts the cells back and gives the heap copy back; an empty SavedRect does nothing.
  void RestoreRect(HeapArena& heap, SavedRect& saved) noexcept;
  // Puts the cells back and keeps the copy, for a screen that is redrawn over the same area.
  void PutBackRect(const SavedRect& saved) noexcept;

  // A frame on the rectangle's edge, with `title` centred in the top border (empty: none).
  void DrawFrame(int top, int left, int bottom, int right, FrameStyle style, uint8_t attr,
                 std::string_view title = {}, uint8_t titleAttr = 0) noexcept;

  // Scrolls the rectangle by `lines` (0 clears it), filling the new rows with blanks in `attr`.
  void ScrollUp(int top, int left, int bottom, int right, int lines, uint8_t attr) noexcept;
  void ScrollDown(int top, int left, int bottom, int right, int lines, uint8_t attr) noexcept;

  int CursorRow() const noexcept { return cursorRow_; }
  int CursorCol() const noexcept { return cursorCol_; }
  void SetCursor(int row, int col) noexcept;
  CursorShape GetCursorShape() const noexcept { return shape_; }
  void SetCursorShape(CursorShape shape) noexcept { shape_ = shape; }

  // BIOS teletype output at the cursor: CR, LF (scrolling at the bottom), backspace; other
  // characters are written keeping the cell's attribute. Returns true for BEL, which the caller
  // sounds.
  bool Teletype(uint8_t ch) noexcept;
  // BIOS write character with attribute at the cursor, `count` times; the cursor stays.
  void WriteCharAttr(uint8_t ch, uint8_t attr, int count) noexcept;

  // Whether writes wait for the retrace, as a CGA needs against snow. A terminal has no snow, so
  // the setting is only kept.
  bool SnowCheck() const noexcept { return snowCheck_; }
  void SetSnowCheck(bool on) noexcept { snowCheck_ = on; }

  // Rows written since the host last showed the screen; the host clears them.
  bool RowDirty(int row) const noexcept { return dirty_[row - 1]; }
  void ClearDirty() noexcept { dirty_.fill(false); }
  void MarkAllDirty() noexcept { dirty_.fill(true); }

  // The screen as UTF-8 text, one line per row (tests and diagnostics).
  std::string RowText(int row) const;
  std::string ScreenText() const;

 private:
  int Index(int row, int col) const noexcept { return (row - 1) * kColumns + (col - 1); }
  int Clip(int row, int col, int count) const noexcept;
  void MarkDirty(int row, int col, int count) noexcept;

  int rows_ = 25;
  std::array<Cell, kColumns * kMaxRows> cells_{};
  std::array<bool, kMaxRows> dirty_{};
  int cursorRow_ = 1, cursorCol_ = 1;
  CursorShape shape_ = kUnderlineCursor;
  bool snowCheck_ = false;
};

}  // namespace korvan
