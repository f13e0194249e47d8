/*
 * Writes numbers as decimal text and sums up screen cells, so that scrolling can match rows and
 * pick an erase colour.
 */
#include "platform/terminal_bytes.h"

#include <algorithm>
#include <array>

namespace korvan {

void AppendNumber(std::string& out, int n) {
  char buf[12];
  int len = 0;
  // Digits come out lowest first, hence the buffer read backwards; zero still gives one digit, and
  // `n` must not be negative.
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += buf[--len];
}

int Digits(int n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

int MostCommonBlank(const Cell* cells, int count) {
  std::array<int, 256> seen{};
  for (int i = 0; i < count; ++i) {
    if (cells[i].ch == ' ' && (cells[i].attr & 0x80) == 0) ++seen[cells[i].attr];
  }
  // On a tie the lowest attribute wins, as max_element returns the first maximum.
  auto most = std::max_element(seen.begin(), seen.end());
  return *most == 0 ? -1 : static_cast<int>(most - seen.begin());
}

uint64_t RowHash(const Cell* row) {
  uint64_t h = 1469598103934665603u;
  for (int col = 0; col < VideoMemory::kColumns; ++col) {
    h = (h ^ (row[col].ch | row[col].attr << 8)) * 1099511628211u;
  }
  return h;
}

}  // namespace korvan
