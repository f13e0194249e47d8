// Applying the 43/50-row setting.
#include "ui/screen_rows.h"

#include "ui/colors.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace korvan {
namespace {

constexpr int kFullScreenField = 95;
constexpr int kTopRowField = 97;

}  // namespace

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
    int record = settings_offset::kEditWindows + (w - 1) * settings_offset::kEditWindowSize;
    bool full = settings.Byte(record + kFullScreenField) != 0;
    settings.SetByte(record + kTopRowField, static_cast<uint8_t>(full ? 0 : ui.splitRow - 1));
    settings.SetByte(record + kTopRowField + 1, static_cast<uint8_t>(rows - 2));
    settings.SetByte(record + kTopRowField + 2, 0);
    settings.SetByte(record + kTopRowField + 3, 79);
  }
}

}  // namespace korvan
