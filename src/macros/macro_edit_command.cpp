// The Edit command of the Macros menu: choose, rename, edit, store.
#include "macros/macro_commands.h"
#include "macros/macro_editor.h"
#include "macros/macro_state.h"
#include "ui/ui.h"

namespace korvan {

// Lets the user choose a macro, edit its name and then its keystrokes, and stores it under the
// same key if either changed. Leaving the choice or the name box ends the command before the
// editor opens.
void EditMacroCommand(Ui& ui, MacroState& macros) {
  int slot = ChooseMacro(ui, macros, MacroPurpose::kEdit);
  if (slot == 0) return;
  const KeyStroke key = macros.table.Key(slot);
  macros.nameBuffer = macros.table.Name(slot);
  const std::string oldName = macros.nameBuffer;
  if (AskMacroName(ui, macros, 11)) return;
  PushScreen(ui);
  MacroEditResult edit = MacroEditor(ui, key, macros.table.Keys(slot));
  PopScreen(ui);
  if (edit.modified || macros.nameBuffer != oldName) {
    ReportAddMacro(ui, macros.table.AddMacro(key, edit.keys, macros.nameBuffer));
  }
}

}  // namespace korvan
