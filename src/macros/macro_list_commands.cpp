// The Macros menu commands that work on the table as a whole or on one macro chosen from it:
// playback, list, delete, delete all, the delay and the processing switch.
#include <string>

#include "macros/key_names.h"
#include "macros/macro_commands.h"
#include "macros/macro_state.h"
#include "platform/pick_list.h"
#include "platform/string_helpers.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Carries out the menu's work on the macro table. Commands for a single macro go through
// ChooseMacro, which shows a status message around PickMacro's list and returns a slot from 1, or
// 0 when there is nothing to act on. The list treats position as slot number, so the occupied
// slots must start at 1 without gaps, which the delete command maintains. The delay and the
// processing switch change the settings and the running filter together.
struct ListLook {
  std::string_view title;
  std::string_view status;
  int top;
};

constexpr std::string_view kChooseStatus = "Arrow keys to move, <Enter> selects, <Esc> exits";

ListLook LookOf(MacroPurpose purpose) {
  switch (purpose) {
    case MacroPurpose::kPlayBack:
      return {"Choose macro to play back", kChooseStatus, 4};
    case MacroPurpose::kList:
      return {"Macro list", "Press <Enter> or <Esc> to continue...", 10};
    case MacroPurpose::kEdit:
      return {"Choose macro to edit", kChooseStatus, 11};
    case MacroPurpose::kDelete:
      break;
  }
  return {"Choose macro to delete", kChooseStatus, 12};
}

int PickMacro(Ui& ui, MacroState& macros, MacroPurpose purpose, const ListLook& look) {
  const MacroTable& table = macros.table;
  int count = table.MacroCount();
  if (count == 0) {
    MessageBoxLines(ui, 2, {"No macros defined"});
    return 0;
  }
  constexpr int kColumns = 2;
  PickListLayout layout;
  layout.top = look.top;
  // Two columns need half as many rows, rounded up: 5 macros from top 4 give 3 rows and bottom 8.
  // Row 24 is the limit.
  layout.bottom = std::min(24, look.top + (count + kColumns - 1) / kColumns + 1);
  layout.columns = kColumns;
  layout.style = ui.frameStyle;
  layout.title = look.title;
  PickListColors colors;
  colors.normal = ui.Color(kNormalMenuColor);
  colors.frame = ui.Color(kMenuBorderColor);
  colors.title = ui.Color(kMenuTitleColor);
  // The plain list has nothing to select, so its selected entry looks like the others.
  colors.selected = purpose == MacroPurpose::kList ? colors.normal : ui.Color(kSelectedMenuItem);
  auto item = [&table](int i) {
    // Name needs an occupied slot, so a gap among the first `count` slots would break this.
    return " " + PadRight(KeyName(table.Key(i + 1)).text, 12) + table.Name(i + 1);
  };
  Machine& m = ui.machine;
  int chosen = PickFromList(m.video, m.keyboard, m.heap, layout, colors, count, item);
  if (chosen == kPickNoMemory) ReportStatusLowMemory(ui);
  // Turns the list's index from 0 into a slot from 1; negative results, out of memory included,
  // become 0.
  return chosen >= 0 ? chosen + 1 : 0;
}

}  // namespace

int ChooseMacro(Ui& ui, MacroState& macros, MacroPurpose purpose) {
  ListLook look = LookOf(purpose);
  StatusLineMessage(ui, look.status, true);
  int slot = PickMacro(ui, macros, purpose, look);
  StatusLineMessage(ui, "", false);
  return slot;
}

bool PlaybackCommand(Ui& ui, MacroState& macros) {
  int slot = ChooseMacro(ui, macros, MacroPurpose::kPlayBack);
  // Plays nothing itself: it only pushes the macro's key, and the result is false when no macro
  // was chosen.
  return slot != 0 && ui.machine.keyboard.Push(macros.table.Key(slot));
}

void ListMacrosCommand(Ui& ui, MacroState& macros) {
  ChooseMacro(ui, macros, MacroPurpose::kList);
}

void DeleteMacroCommand(Ui& ui, MacroState& macros) {
  int slot = ChooseMacro(ui, macros, MacroPurpose::kDelete);
  if (slot == 0) return;
  if (!macros.table.DeleteMacro(macros.table.Key(slot))) {
    ReportCannotComplete(ui);
    return;
  }
  // Comes after DeleteMacro because CloseGap overwrites the slot without freeing its block.
  macros.table.CloseGap(slot);
  MessageBoxLines(ui, 2, {"Macro deleted"});
}

void DeleteAllMacrosCommand(Ui& ui, MacroState& macros) {
  if (!MessageBoxLines(ui, 3, {"Confirm - delete all macros?"})) return;
  // Empties the recording buffer as well as the table.
  ClearMacros(macros);
  MessageBoxLines(ui, 2, {"Macros deleted"});
}

void MacroDelayCommand(Ui& ui, MacroState& macros) {
  StatusLineMessage(ui, "Millisecond delay between keystrokes: 0 to 255", true);
  int32_t value = ui.settings.MacroDelay();
  NumberBox(ui, "macro delaY  ", "", 12, 25, 3, 0, 255, value);
  ui.settings.SetMacroDelay(static_cast<uint8_t>(value));
  // The filter plays with its own copy of the delay, so changing the setting alone would not
  // affect playback.
  macros.filter.SetDelay(static_cast<uint8_t>(value));
  StatusLineMessage(ui, "", false);
}

void MacrosOff(Ui& ui, MacroState& macros) {
  SuspendMacros(macros);
  SetRecordingActive(ui, macros, false);
  // SuspendMacros has just put the playback aside; dropping it here, afterwards, keeps a later
  // ResumeMacros from continuing it.
  macros.savedPlayback.reset();
  MessageBoxLines(ui, 2, {"Macro processing disabled"});
}

void MacroProcessingSwitch(Ui& ui, MacroState& macros) {
  bool on = !ui.settings.Flag(so::kMacroProcessing);
  ui.settings.SetFlag(so::kMacroProcessing, on);
  if (!on) {
    MacrosOff(ui, macros);
    return;
  }
  ResumeMacros(ui, macros);
  // ResumeMacros reports its own failure, so only success is announced here.
  if (macros.macrosLoaded) MessageBoxLines(ui, 2, {"Macro processing enabled"});
}

}  // namespace korvan
