// The Options menu's monitor settings and "Default screen colors".
#pragma once

namespace korvan {

struct Ui;

// Asks whether to restore the default colours and does so on yes; returns whether it did, and
// then the caller goes on as after the colour editor.
bool DefaultScreenColors(Ui& ui);

// "Color monitor": which default colours "Default screen colors" takes.
void ToggleColorMonitor(Ui& ui);
// "Supress snow": the setting and the screen writer's snow checking.
void ToggleSuppressSnow(Ui& ui);
// "43/50 rows": the setting, then the screen rows and window layout to match; the caller redraws
// the windows.
void ToggleLargeRows(Ui& ui);

}  // namespace korvan
