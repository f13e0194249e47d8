// Rows that moved up or down as a whole, scrolled by the terminal instead of written again.
#include <algorithm>
#include <initializer_list>

#include "platform/terminal_bytes.h"
#include "platform/terminal_writer.h"

namespace korvan {
namespace {

// Rows are scrolled by the terminal only when at least this many of them move.
constexpr int kMinScrolledRows = 2;
// A scroll of up to this many rows goes as line feeds or reverse indexes at the region's edge.
constexpr int kMaxFeeds = 3;

}  // namespace

TerminalWriter::RowScroll TerminalWriter::FindScroll(const VideoMemory& video) const {
  constexpr int kCols = VideoMemory::kColumns;
  const Cell* now = video.Data();
  const std::array<uint64_t, VideoMemory::kMaxRows>& is = nowHash_;
  const std::array<uint64_t, VideoMemory::kMaxRows>& was = lastHash_;
  // Not worth the search unless enough changed rows show what another row showed.
  int found = 0;
  for (int row = 0; row < rows_ && found < kMinScrolledRows; ++row) {
    if (is[row] == was[row]) continue;
    found += std::find(was.begin(), was.begin() + rows_, is[row]) != was.begin() + rows_;
  }
  if (found < kMinScrolledRows) return {};
  auto sameRow = [&](int newRow, int oldRow) {
    return is[newRow] == was[oldRow] &&
           std::equal(now + newRow * kCols, now + (newRow + 1) * kCols, &last_[oldRow * kCols]);
  };
  // The block of rows (0-based, new positions) where scrolling gains the most: a row that then
  // shows what it must counts one, a row that changed anyway costs one, a row that would have
  // stayed as it was costs two. Rows that differ inside the block are written after the scroll,
  // against what it brought, which a page of like lines keeps cheap.
  RowScroll best;
  int bestScore = 0;
  for (int by = 1; by < rows_; ++by) {
    for (int up : {1, -1}) {
      int score = 0, moved = 0, first = 0;
      for (int row = 0; row < rows_; ++row) {
        int from = row + up * by;
        int gain = -rows_;
        if (from >= 0 && from < rows_) {
          bool inPlace = is[row] == was[row];
          gain = sameRow(row, from) ? (inPlace ? 0 : 1) : (inPlace ? -2 : -1);
        }
        if (score + gain <= 0) {
          score = moved = 0;
          first = row + 1;
          continue;
        }
        score += gain;
        moved += gain == 1;
        if (score > bestScore && moved >= kMinScrolledRows) {
          bestScore = score;
          best.by = up * by;
          best.top = up > 0 ? first + 1 : first + 1 - by;
          best.bottom = up > 0 ? row + 1 + by : row + 1;
          best.blankTop = up > 0 ? row + 2 : best.top;
          best.blankBottom = up > 0 ? best.bottom : first;
        }
      }
    }
  }
  return best;
}

void TerminalWriter::ScrollRows(const VideoMemory& video, RowScroll& scroll, Cell* shown,
                                std::string& out) {
  constexpr int kCols = VideoMemory::kColumns;
  if (features_.backgroundErase) {
    // The rows that come in are blank in the colours drawn in: those of most of their blanks.
    int fill = MostCommonBlank(video.Data() + (scroll.blankTop - 1) * kCols,
                               (scroll.blankBottom - scroll.blankTop + 1) * kCols);
    if (fill >= 0) SetAttr(static_cast<uint8_t>(fill), out);
  }
  // The region is kept set between frames, so that the same rows scroll again for a line feed
  // at its bottom or a reverse index at its top. Setting it puts the cursor at the top left.
  if (regionTop_ != scroll.top || regionBottom_ != scroll.bottom) {
    NotePen(out);
    out += "\x1b[";
    AppendNumber(out, scroll.top);
    out += ';';
    AppendNumber(out, scroll.bottom);
    out += 'r';
    regionTop_ = scroll.top;
    regionBottom_ = scroll.bottom;
    curRow_ = curCol_ = 1;
  }
  int by = scroll.by > 0 ? scroll.by : -scroll.by;
  if (by <= kMaxFeeds) {
    MoveTo(scroll.by > 0 ? scroll.bottom : scroll.top, 1, out);
    for (int i = 0; i < by; ++i) out += scroll.by > 0 ? "\n" : "\x1bM";
  } else {
    // Lines deleted or inserted at the region's top: unlike the scroll-up and scroll-down
    // commands, every VT102-like terminal (the Linux console too) has them.
    MoveTo(scroll.top, 1, out);
    out += "\x1b[";
    AppendNumber(out, by);
    out += scroll.by > 0 ? 'M' : 'L';
  }
  Cell* top = shown + (scroll.top - 1) * kCols;
  Cell* bottom = shown + scroll.bottom * kCols;
  if (scroll.by > 0) {
    std::copy(top + by * kCols, bottom, top);
  } else {
    std::copy_backward(top, bottom - by * kCols, bottom);
  }
  Cell blank;
  scroll.blanksKnown = ErasedCell(blank);
  if (scroll.blanksKnown) {
    std::fill(shown + (scroll.blankTop - 1) * kCols, shown + scroll.blankBottom * kCols, blank);
  }
}

}  // namespace korvan
