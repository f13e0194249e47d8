// Monitor toggles and the default colours.
#include "ui/monitor_options.h"

#include "ui/colors.h"
#include "ui/message_box.h"
#include "ui/screen_rows.h"
#include "ui/ui.h"

namespace korvan {

// Flips monitor settings and restores the default colours after a yes. The toggles store the flag
// in ui.settings and, where more depends on it, pass it on at once.
bool DefaultScreenColors(Ui& ui) {
  ClearMessageText(ui);
  ui.messageText[1] = "Put back the default screen colors?";
  if (!MessageBox(ui, 3)) return false;
  ApplyDefaultColors(ui.settings);
  return true;
}

void ToggleColorMonitor(Ui& ui) {
  ui.settings.SetFlag(settings_offset::kColorMonitor,
                      !ui.settings.Flag(settings_offset::kColorMonitor));
}

void ToggleSuppressSnow(Ui& ui) {
  bool on = !ui.settings.Flag(settings_offset::kSuppressSnow);
  ui.settings.SetFlag(settings_offset::kSuppressSnow, on);
  ui.machine.video.SetSnowCheck(on);
}

void ToggleLargeRows(Ui& ui) {
  ui.settings.SetFlag(settings_offset::kLargeRows, !ui.settings.Flag(settings_offset::kLargeRows));
  // Reads the flag just stored, and may switch it off again, so the toggle can end where it began.
  ApplyRows(ui);
}

}  // namespace korvan
