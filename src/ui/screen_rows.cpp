// Applying the 43/50-row setting.
#include "ui/screen_rows.h"

#include "ui/message_box.h"
#include "ui/ui.h"

namespace korvan {
// Fits the screen height, the split row and the window rectangles to the large-rows flag.
void ApplyRows(Ui& ui) {
  Settings& settings = ui.settings;
  int rows = 25;
  if (settings.Flag(settings_offset::kLargeRows)) {
    rows = ui.machine.MaxRows();
    if (rows == 25) {
      settings.SetFlag(settings_offset::kLargeRows, false);
      ClearMessageText(ui);
      ui.messageText[1] = "43/50 line mode isn't available on your video system";
      MessageBox(ui, 2);
    }
  }
  if (ui.machine.video.Rows() != rows) ui.machine.video.SetRows(rows);
  ui.screenRows = rows;
  ui.splitRow = rows == 50 ? 24 : rows == 43 ? 21 : 13;
  for (int w = 1; w <= kWindowCount; ++w) {
    EditWindow window = settings.Window(w);
    // Rectangles count from 0: on 50 rows a window that is not full-screen gets rows 23 to 48, and
    // the bottom row stays free for the status line.
    auto top = static_cast<uint8_t>(window.FullScreen() ? 0 : ui.splitRow - 1);
    window.SetRect(top, static_cast<uint8_t>(rows - 2), 0, 79);
  }
}

}  // namespace korvan
