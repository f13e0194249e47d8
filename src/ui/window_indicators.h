// The indicators the host writes from column 59 of an edit window's top line: the keyboard lock
// states and the window's backup and save options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvan {

struct Ui;

// The options a window's indicators show.
struct WindowOptions {
  bool makeBackup = false;
  uint8_t saveOption = 0;  // 0 Auto, 1 Prompt, 2 Off
};

// What the caller knows of the windows on the screen.
struct IndicatorView {
  int currentTopLine = 1;  // screen row of the current window's top line (its top row + 1)
  WindowOptions current;
  // The full-screen window shown behind a current half window; its top line is row 1.
  std::optional<WindowOptions> background;
};

// "Scr", " Num" and " CAP" for the locks that are on, blanks for the others: 11 characters.
std::string LockText(uint8_t keyboardFlags);
// " BAK" or four blanks, then " Auto  ", " Prompt" or seven blanks by the save option.
std::string OptionText(const WindowOptions& options);

// The engine's status callback: the lock text (also on row 1 behind a half window) and the
// current window's options.
void ShowWindowIndicators(Ui& ui, const IndicatorView& view);
// The last step of a redraw: the background window's options too.
void RefreshAllIndicators(Ui& ui, const IndicatorView& view);

}  // namespace korvan
