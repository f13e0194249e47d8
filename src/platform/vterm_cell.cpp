// Emulated cells to PC cells: indexed colours as the 16 PC colours, others as the nearest.
#include "platform/vterm_cell.h"

#include <utility>

#include "platform/cp437.h"
#include "platform/pc_colors.h"

namespace korvan {
namespace {

// Turns one libvterm screen cell into a PC character and attribute byte. EmulatedCell passes both
// colours of the cell through PcColor, which maps defaults and the first 16 indexed colours
// directly and sends the rest as RGB to NearestPcColor. There the smallest squared distance wins,
// and a tie keeps the lower index.
int NearestPcColor(uint8_t r, uint8_t g, uint8_t b) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    long dr = r - kPcPalette[i].r, dg = g - kPcPalette[i].g, db = b - kPcPalette[i].b;
    long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The PC colour of a cell's colour; `fallback` for the terminal's default.
int PcColor(const VTermScreen* screen, VTermColor color, bool isDefault, int fallback) {
  if (isDefault) return fallback;
  if (VTERM_COLOR_IS_INDEXED(&color) && color.indexed.idx < 16)
    return SwapRedBlue(color.indexed.idx);
  vterm_screen_convert_color_to_rgb(screen, &color);
  return NearestPcColor(color.rgb.red, color.rgb.green, color.rgb.blue);
}

}  // namespace

Cell EmulatedCell(const VTermScreen* screen, VTermPos pos) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, pos, &cell);
  uint8_t ch = ' ';
  if (cell.chars[0] != 0 && cell.chars[0] != 0xFFFFFFFF)
    ch = UnicodeToCp437(static_cast<char32_t>(cell.chars[0])).value_or('?');
  int fg = PcColor(screen, cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg), 7);
  int bg = PcColor(screen, cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg), 0);
  // Bold must brighten before the reverse swap: the bright bit then moves to the background, where
  // `bg & 7` drops it. Bold 7 on 0, reversed, becomes 0 on 7, attribute 70h.
  if (cell.attrs.bold && fg < 8) fg |= 8;
  if (cell.attrs.reverse) std::swap(fg, bg);
  return Cell{ch,
              static_cast<uint8_t>(((bg & 7) << 4) | (fg & 15) | (cell.attrs.blink ? 0x80 : 0))};
}

}  // namespace korvan
