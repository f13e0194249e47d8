// The lists of windows the choice boxes show, and the one-or-all choice of the per-window
// options.
#pragma once

#include <cstdint>

namespace korvan {

struct WindowTable;

enum WindowListMode : int {
  kListOpen = 1,
  kListVisible = 2,
  kListHidden = 3,
  kListMarkedBlock = 4,
};

// Fills the message lines with the windows of `mode` (and t.listWindow with the mapping);
// the number of lines.
int WindowList(WindowTable& t, int mode);

// 0 Esc, 1 this window, 2 all windows.
uint8_t ApplyToWindows(WindowTable& t);

// The Options items that use it: save option 0 Auto, 1 Prompt, 2 Off (true when it was set);
// "Backup file" (the choice made); and the text colours after the colour editor.
bool SetSaveOptionCommand(WindowTable& t, uint8_t option);
uint8_t BackupFileCommand(WindowTable& t);
void ApplyTextColorsCommand(WindowTable& t);

}  // namespace korvan
