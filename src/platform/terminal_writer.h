// The bytes that bring a terminal from the frame it shows to the video memory: only the cells that
// changed, cursor moves and colour changes kept short, CP437 as UTF-8. No I/O.
#pragma once

#include <array>
#include <string>

#include "platform/terminal_capabilities.h"
#include "platform/video_memory.h"

namespace korvan {

// The 16 ANSI colours (the terminal's own shades), the nearest colours of the 256-colour
// palette, or 24-bit colour.
enum class ColorMode { kAnsi16, kPalette256, kTrueColor };

class TerminalWriter {
 public:
  explicit TerminalWriter(ColorMode mode) noexcept : mode_(mode) {}

  ColorMode Mode() const noexcept { return mode_; }
  // The terminal's width: rows are scrolled, and cells pushed off the row's end, by the terminal
  // only when it has exactly 80 columns (0, the start: not known).
  void SetTerminalColumns(int columns) noexcept { columns_ = columns; }
  // The terminal's height (0: not known). Where the terminal is known to be wider or taller than
  // the screen, nothing is erased past the screen's 80 columns and rows, and a screen drawn
  // again clears the rest of the terminal in its own colours.
  void SetTerminalRows(int rows) noexcept { terminalRows_ = rows; }
  // What the terminal does besides the VT100's forms: runs of blanks sent as erases where it
  // erases in the colours drawn in, the cursor kept and brought back where a frame leaves its
  // place and comes back to it.
  void SetFeatures(const TerminalFeatures& features) noexcept { features_ = features; }

  // Appends what changes the terminal from the last frame to `video`; nothing when nothing
  // changed. Only rows marked dirty are compared, unless the screen must be redrawn.
  // Pre: the terminal shows at least 80 columns by video.Rows() rows.
  void Frame(const VideoMemory& video, std::string& out);
  // A plain notice in place of the screen, for a terminal smaller than `needRows` rows of 80.
  void Notice(int termCols, int termRows, int needRows, std::string& out);
  // What the terminal shows is unknown (resize, a child program ran): the next frame redraws all,
  // the cursor's style included.
  void Invalidate() noexcept {
    valid_ = false;
    cursorStyle_ = -1;
  }

 private:
  // What the terminal's cursor and colours are known to be, to try other bytes from one state,
  // and where in those bytes the cursor last was at its place for the end of the frame.
  struct PenState {
    int row, col, sgr;
    int regionTop, regionBottom;
    const std::string* saveIn;
    size_t saveAt;
    int saveSgr;
  };
  // Rows top..bottom scrolled up (`by` > 0) or down by the terminal; blankTop..blankBottom are
  // the rows that come in blank and are written whole.
  struct RowScroll {
    int by = 0;
    int top = 1, bottom = 0;
    int blankTop = 1, blankBottom = 0;
    bool blanksKnown = false;  // they came in as blanks in the colours drawn in
  };
  bool LargerTerminal() const noexcept {
    return columns_ > VideoMemory::kColumns || terminalRows_ > rows_;
  }
  // The scroll region's last row once it is reset: the terminal's, on a taller terminal.
  int TerminalBottom() const noexcept { return terminalRows_ > rows_ ? terminalRows_ : rows_; }
  PenState Pen() const noexcept {
    return {curRow_, curCol_, sgr_, regionTop_, regionBottom_, saveIn_, saveAt_, saveSgr_};
  }
  void SetPen(const PenState& pen) noexcept {
    curRow_ = pen.row;
    curCol_ = pen.col;
    sgr_ = pen.sgr;
    regionTop_ = pen.regionTop;
    regionBottom_ = pen.regionBottom;
    saveIn_ = pen.saveIn;
    saveAt_ = pen.saveAt;
    saveSgr_ = pen.saveSgr;
  }
  // `from`'s bytes now stand in `to` from `base` on.
  void Adopt(const std::string& from, const std::string& to, size_t base) noexcept {
    if (saveIn_ != &from) return;
    saveIn_ = &to;
    saveAt_ += base;
  }
  // Notes the place in `out` when the cursor stands where the frame leaves it.
  void NotePen(const std::string& out) noexcept {
    if (curRow_ == 0 || curRow_ != targetRow_ || curCol_ != targetCol_ || sgr_ < 0) return;
    saveIn_ = &out;
    saveAt_ = out.size();
    saveSgr_ = sgr_;
  }
  // The changed rows against `shown` (the rows as the terminal shows them after `scroll`) that
  // are not `written` yet, until `out` holds `budget` bytes. Before the scroll, only rows outside
  // it whose first change is in the colours drawn in.
  void WriteRows(const VideoMemory& video, const Cell* shown, const RowScroll& scroll,
                 bool beforeScroll, size_t budget, std::array<bool, VideoMemory::kMaxRows>& written,
                 std::string& out);
  // The block of whole rows that moved up or down the most rows; `by` 0 when none did. Uses
  // nowHash_.
  RowScroll FindScroll(const VideoMemory& video) const;
  // Sends the scroll and moves the rows of `shown` as the terminal moves them.
  void ScrollRows(const VideoMemory& video, RowScroll& scroll, Cell* shown, std::string& out);
  void MoveTo(int row, int col, std::string& out);
  void SetAttr(uint8_t attr, std::string& out);
  void AppendColor(uint8_t color, bool background, std::string& out) const;
  void WriteCell(int row, int col, const Cell& cell, std::string& out);
  // The blank that erasing leaves now, when it is known: a blank in the colours drawn in (blink
  // is not kept by an erase).
  bool ErasedCell(Cell& blank) const noexcept;
  // At a changed blank cell: its run of like blanks sent as an erase when that is shorter.
  // Returns the column after what it sent, or `col` when it sent nothing.
  int EraseRun(int row, int col, const Cell* now, const Cell* shown, const bool* known, bool all,
               std::string& out);
  // Before a change at `col`: the unchanged cells between the cursor and it are written again
  // when that is shorter than moving over them.
  void Bridge(int row, int col, const Cell* now, std::string& out);
  // Writes the cells of `now` that differ from `shown` or are not `known` (all when `all`).
  void WriteDifferences(int row, const Cell* now, const Cell* shown, const bool* known, bool all,
                        std::string& out);
  // The shortest bytes that change the terminal's row from `last` to `now`: the differences, or
  // cells inserted or deleted (the rest of the row shifted by the terminal) and then those.
  void WriteRow(int row, const Cell* now, const Cell* last, std::string& out);
  // Cells inserted (count > 0) or deleted (count < 0) at `col`, as sent and as the row then shows.
  void ShiftCells(int row, int col, int count, Cell* shown, bool* known, std::string& out);
  // The cursor at its place: moved there, or brought back to where the frame's bytes left it when
  // that is shorter.
  void ShowCursor(const VideoMemory& video, std::string& out);

  ColorMode mode_;
  bool valid_ = false;
  int rows_ = 0;
  std::array<Cell, VideoMemory::kColumns * VideoMemory::kMaxRows> last_{};
  // The rows' hashes as last sent, and as the frame being written has them.
  std::array<uint64_t, VideoMemory::kMaxRows> lastHash_{}, nowHash_{};
  // The terminal's cursor as far as it is known (0: unknown, as after writing the last column).
  int curRow_ = 0, curCol_ = 0;
  int sgr_ = -1;  // the attribute the terminal draws in; -1: unknown
  // The terminal's scroll region as set last (the whole terminal after a full frame).
  int regionTop_ = 0, regionBottom_ = 0;
  bool cursorShown_ = true;
  int cursorStyle_ = -1;  // the DECSCUSR style set last; -1: unknown
  int columns_ = 0;
  int terminalRows_ = 0;
  TerminalFeatures features_;
  // The cursor's place at the end of the frame being written (0: hidden), and the last place in
  // the frame's bytes where the terminal's cursor stood there (saveIn_ null: none).
  int targetRow_ = 0, targetCol_ = 0;
  const std::string* saveIn_ = nullptr;
  size_t saveAt_ = 0;
  int saveSgr_ = -1;
};

}  // namespace korvan
