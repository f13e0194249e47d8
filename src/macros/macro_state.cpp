// Starting the macro engine, the recording mark, and the suspension around external programs.
#include "macros/macro_state.h"

#include <string>

#include "macros/macro_file_commands.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace korvan {

bool InitMacros(MacroState& macros, Machine& machine) {
  if (!macros.filter.InstallMacroFilter()) return false;
  machine.exitSteps.Register([&macros] { macros.filter.RemoveMacroFilter(); });
  return true;
}

void ClearMacros(MacroState& macros) {
  macros.table.Clear();
  macros.filter.RecordBuffer().Clear();
}

void SetRecordingActive(Ui& ui, MacroState& macros, bool on) {
  macros.recordingActive = on;
  ui.statusTag.recording = on;
  if (on) return;
  // The mark goes at once, not only when the status row is next drawn.
  VideoMemory& video = ui.machine.video;
  int col = static_cast<int>(std::to_string(ui.statusTag.window).size()) + 1;
  if (video.At(ui.screenRows, col).ch == 'M') video.WriteStringKeepAttr(ui.screenRows, col, " ");
}

namespace {

// Macro keys, the playback put aside and a menu recording taken up again.
void GoOn(MacroState& macros) {
  MacroFilter& filter = macros.filter;
  filter.SetMacrosEnabled(true);
  filter.SetPlayback(macros.savedPlayback);
  if (macros.recordingActive) filter.StartRecording();
}

}  // namespace

void SuspendMacros(MacroState& macros) {
  MacroFilter& filter = macros.filter;
  macros.suspendedInstalled = filter.Installed();
  macros.savedPlayback = filter.Playback();
  filter.SetPlayback(std::nullopt);
  filter.StopRecording();
  filter.SetMacrosEnabled(false);
  ClearMacros(macros);
  filter.RemoveMacroFilter();
}

void ResumeMacros(Ui& ui, MacroState& macros) {
  MacroFilter& filter = macros.filter;
  macros.macrosLoaded = filter.InstallMacroFilter() && ReadCurrentMacroFile(ui, macros);
  if (!macros.macrosLoaded) {
    MessageBoxLines(ui, 2, {"Unable to reinitialize macros."});
    return;
  }
  GoOn(macros);
}

void ResumeMacrosAfterExternal(Ui& ui, MacroState& macros) {
  if (!macros.suspendedInstalled) return;
  if (macros.macrosLoaded) {
    ResumeMacros(ui, macros);
  } else if (macros.filter.InstallMacroFilter()) {
    GoOn(macros);
  }
}

}  // namespace korvan
