// The 256-colour palette: cube levels 0, 95, 135, 175, 215, 255 from index 16, then 24 greys
// 8 + 10k from index 232.
#include "platform/palette256.h"

#include <array>
#include <cstddef>

namespace korvan {

namespace {

// Works out each palette entry's colour from its index instead of storing a table, so a
// nearest-colour search tries all 240 candidates; the sixteen PC colours are therefore searched
// once, on first use, and kept.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

Rgb PaletteColor(int index) {
  if (index >= 232) {
    auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  // Red changes slowest and blue fastest. Index 110 is cube cell 94: levels 94 / 36 = 2, 15 % 6 =
  // 3 and 94 % 6 = 4 give (135, 175, 215).
  int cube = index - 16;
  return {static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(cube / 36)]),
          static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(cube / 6 % 6)]),
          static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(cube % 6)])};
}

int Distance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

uint8_t NearestPalette256(Rgb c) noexcept {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    // The strict comparison keeps the lower index on a tie.
    if (Distance(PaletteColor(index), c) < Distance(PaletteColor(best), c)) best = index;
  }
  return static_cast<uint8_t>(best);
}

uint8_t Palette256OfPcColor(uint8_t color) noexcept {
  static const std::array<uint8_t, 16> kNearest = [] {
    std::array<uint8_t, 16> nearest{};
    for (size_t k = 0; k < nearest.size(); ++k) nearest[k] = NearestPalette256(kPcPalette[k]);
    return nearest;
  }();
  return kNearest[color & 0x0F];
}

}  // namespace korvan
