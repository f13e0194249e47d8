// Emergency saves at Quit for the buffers that could not be saved to their files.
#include "windows/quit_saves.h"

#include <string>

#include "ui/message_box.h"
#include "ui/ui.h"
#include "windows/emergency_save.h"
#include "windows/window_table.h"

namespace korvan {

bool KeepFailedSaves(WindowTable& t, const std::vector<int>& failed) {
  bool allKept = true;
  for (int n : failed) {
    std::string written = EmergencySaveWindow(t, n);
    ClearMessageText(t.ui);
    t.ui.messageText[1] = t.Window(n).FileName() + " was not saved.";
    if (written.empty()) {
      t.ui.messageText[2] = "Its changes could not be written anywhere else either,";
      t.ui.messageText[3] = "so the exit is cancelled.";
      allKept = false;
    } else {
      t.ui.messageText[2] = "Its changes are written to";
      t.ui.messageText[3] = written;
    }
    MessageBox(t.ui, 2);
  }
  return allKept;
}

}  // namespace korvan
