// Recording a macro: the notice at the start, and at the end the key that plays it back and
// its name.
#include "macros/macro_commands.h"
#include "macros/macro_state.h"
#include "platform/string_helpers.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"

namespace korvan {
namespace {

constexpr int kNameBoxLeft = 25, kNameBoxRight = 70, kNameLength = 25;

}  // namespace

void ReportAddMacro(Ui& ui, AddMacroResult result) {
  if (result == AddMacroResult::kTableFull) MessageBoxLines(ui, 2, {"Macro table full"});
  if (result == AddMacroResult::kNoMemory) ReportStatusLowMemory(ui);
}

std::optional<KeyStroke> AskPlaybackKey(Ui& ui, MacroState& macros) {
  MacroFilter& filter = macros.filter;
  for (;;) {
    PushScreen(ui);
    MessageBoxLines(ui, 0,
                    {"Press the key that will play back this macro", "or <Esc> to abandon it"});
    HideCursor(ui);
    // A key that already plays a macro is read as itself.
    bool enabled = filter.MacrosEnabled();
    filter.SetMacrosEnabled(false);
    KeyStroke key = ui.machine.keyboard.ReadKey();
    filter.SetMacrosEnabled(enabled);
    PopScreen(ui);
    if (CharCode(key) == 27) return std::nullopt;
    if (macros.table.FindMacro(key) == 0 ||
        MessageBoxLines(ui, 3,
                        {"This key already has a macro", "associated with it.  Do you",
                         "wish to replace it with the", "macro you just recorded?"})) {
      return key;
    }
  }
}

bool AskMacroName(Ui& ui, MacroState& macros, int row) {
  VideoMemory& video = ui.machine.video;
  HeapArena& heap = ui.machine.heap;
  SavedRect saved = video.SaveRect(heap, row, kNameBoxLeft, row + 2, kNameBoxRight);
  if (saved.Empty()) ReportStatusLowMemory(ui);
  video.DrawFrame(row, kNameBoxLeft, row + 2, kNameBoxRight, ui.frameStyle,
                  ui.Color(kMenuBorderColor));
  video.WriteString(row + 1, kNameBoxLeft + 1, Repeat(' ', 44), ui.Color(kNormalMenuColor));
  // A name keeps the case it is typed in.
  bool upperCase = ui.lineOptions.upperCase;
  ui.lineOptions.upperCase = false;
  uint8_t field = ui.Color(kSelectedMenuItem);
  bool cancelled = LineInput(ui, "Edit macro name: ", row + 1, kNameBoxLeft + 2, kNameLength,
                             {ui.Color(kHighlightedMenu), field, field}, macros.nameBuffer);
  ui.lineOptions.upperCase = upperCase;
  video.RestoreRect(heap, saved);
  return cancelled;
}

void StartRecordingCommand(Ui& ui, MacroState& macros) {
  if (macros.recordingActive) return;
  MessageBoxLines(ui, 2,
                  {"Press <Alt-F10>", "or select \"record Off\" from the macro menu",
                   "to turn macro recording off"});
  macros.filter.StartRecording();
  SetRecordingActive(ui, macros, true);
}

void EndRecording(Ui& ui, MacroState& macros, int nameRow) {
  if (!macros.recordingActive) return;
  MacroFilter& filter = macros.filter;
  filter.StopRecording();
  SetRecordingActive(ui, macros, false);
  // The key that ended the recording is not part of it; when the recording was full it was
  // never taken in, and the last keystroke recorded stays.
  if (filter.LastReadRecorded()) filter.RecordBuffer().RemoveLast();
  std::optional<KeyStroke> key = AskPlaybackKey(ui, macros);
  if (!key) return;
  macros.nameBuffer.clear();
  if (AskMacroName(ui, macros, nameRow)) return;
  ReportAddMacro(ui, macros.table.AddMacro(*key, filter.RecordBuffer(), macros.nameBuffer));
}

}  // namespace korvan
