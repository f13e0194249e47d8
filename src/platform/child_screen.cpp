// The child's screen through libvterm: video memory in as UTF-8 with colours, cells out.
#include "platform/child_screen.h"

#include <vterm.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/pc_colors.h"
#include "platform/video_memory.h"

namespace korvan {

namespace {

// Compares squared distances in RGB. A negative best distance means nothing has been compared yet,
// and a tie keeps the lower colour number.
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
  // Terminals and the PC number red and blue the other way round: red is 1 in a terminal and 4 on
  // the PC. These sixteen map directly, while higher indexes and RGB colours go through the
  // nearest match.
  if (VTERM_COLOR_IS_INDEXED(&color) && color.indexed.idx < 16)
    return SwapRedBlue(color.indexed.idx);
  vterm_screen_convert_color_to_rgb(screen, &color);
  return NearestPcColor(color.rgb.red, color.rgb.green, color.rgb.blue);
}

void DropOutput(const char*, size_t, void*) {}

}  // namespace

ChildScreen::ChildScreen(const VideoMemory& video) : rows_(video.Rows()) {
  vt_ = vterm_new(rows_, VideoMemory::kColumns);
  vterm_set_utf8(vt_, 1);
  // The real terminal answers the child's queries; the emulator's answers go nowhere.
  vterm_output_set_callback(vt_, &DropOutput, nullptr);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  // The reset must come before the first Feed, because it would wipe the picture painted below.
  vterm_screen_reset(screen_, 1);

  std::string start;
  // No attribute byte equals -1, so the first cell sends its colours.
  int lastAttr = -1;
  for (int row = 1; row <= rows_; ++row) {
    // Each row is addressed explicitly, so the picture doesn't depend on wrapping after column 80.
    start += "\x1b[" + std::to_string(row) + ";1H";
    for (int col = 1; col <= VideoMemory::kColumns; ++col) {
      const Cell& cell = video.At(row, col);
      if (cell.attr != lastAttr) {
        lastAttr = cell.attr;
        // The low four bits are the foreground, the next three the background, and the top bit
        // blinks. Attribute 1Fh sends foreground 15 and background 4, and the leading 0 ends any
        // earlier blinking.
        start += "\x1b[0;38;5;" + std::to_string(SwapRedBlue(cell.attr & 15)) + ";48;5;" +
                 std::to_string(SwapRedBlue((cell.attr >> 4) & 7)) +
                 ((cell.attr & 0x80) ? ";5m" : "m");
      }
      // Code 0 is sent as a blank so that its cell still takes up a column.
      AppendUtf8(start, cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch));
    }
  }
  // The child starts with the terminal's own colours, as after a mode set.
  start += "\x1b[0m\x1b[" + std::to_string(video.CursorRow()) + ";" +
           std::to_string(video.CursorCol()) + "H";
  Feed(start.data(), start.size());
}

// Freeing the terminal also frees the screen obtained from it, so screen_ needs no call of its
// own.
ChildScreen::~ChildScreen() {
  vterm_free(vt_);
}

// Chunks may end inside an escape sequence or a UTF-8 character; the emulator keeps its parsing
// state from one call to the next.
void ChildScreen::Feed(const char* bytes, size_t count) noexcept {
  if (count > 0) vterm_input_write(vt_, bytes, count);
}

void ChildScreen::StoreInto(VideoMemory& video) const {
  for (int row = 0; row < rows_ && row < video.Rows(); ++row) {
    for (int col = 0; col < VideoMemory::kColumns; ++col) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
      uint8_t ch = ' ';
      // A first character of 0 is an empty cell and FFFFFFFFh the right half of a wide character;
      // both become blanks. Combining characters after the first are dropped.
      if (cell.chars[0] != 0 && cell.chars[0] != 0xFFFFFFFF)
        ch = UnicodeToCp437(static_cast<char32_t>(cell.chars[0])).value_or('?');
      int fg = PcColor(screen_, cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg), 7);
      int bg = PcColor(screen_, cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg), 0);
      if (cell.attrs.bold && fg < 8) fg |= 8;
      // Swapped after bold has brightened the foreground: bold 7 on 0 becomes 0 on 15, and the
      // three background bits keep 7, giving attribute 70h.
      if (cell.attrs.reverse) std::swap(fg, bg);
      uint8_t attr =
          static_cast<uint8_t>(((bg & 7) << 4) | (fg & 15) | (cell.attrs.blink ? 0x80 : 0));
      video.At(row + 1, col + 1) = Cell{ch, attr};
    }
  }
  VTermPos cursor{};
  // The emulator counts rows and columns from 0, video memory from 1.
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  video.SetCursor(cursor.row + 1, cursor.col + 1);
}

}  // namespace korvan
