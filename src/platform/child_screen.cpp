// The child's screen through libvterm: video memory in as UTF-8 with colours, cells out.
#include "platform/child_screen.h"

#include <vterm.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/pc_colors.h"
#include "platform/video_memory.h"
#include "platform/vterm_cell.h"

namespace korvan {

namespace {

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
    for (int col = 0; col < VideoMemory::kColumns; ++col)
      video.At(row + 1, col + 1) = EmulatedCell(screen_, VTermPos{row, col});
  }
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  video.SetCursor(cursor.row + 1, cursor.col + 1);
}

}  // namespace korvan
