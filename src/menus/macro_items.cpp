// The Macros menu items 1001 to 1012 and the Alt-F10 key of the menu and of the editor.
#include "frame/program_state.h"
#include "macros/macro_commands.h"
#include "macros/macro_editor.h"
#include "macros/macro_file_commands.h"
#include "menus/command_actions.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// Fixed row for the menu item; the two Alt-F10 handlers below compute theirs.
constexpr int kRecordOffNameRow = 6;

// Redraws one item's label from the current settings and figures, after a command that may have
// changed what it shows.
void Label(ProgramState& program, MenuItemId item) {
  CommandState& c = program.commands;
  RefreshLabel(c.menuEngine, c.menu(), item, program.settings, c.figures);
}

}  // namespace

// True means the item belongs to this menu, even if its command was cancelled; false lets
// ActOnItem try the options.
bool ActOnMacroItem(ProgramState& program, MenuItemId item) {
  Ui& ui = program.ui;
  MacroState& macros = program.macros;
  switch (item) {
    case 1001:
      // On success the next pass skips the menu and enters the editor.
      if (PlaybackCommand(ui, macros)) program.goToEditor = true;
      return true;
    case 1002:
      StartRecordingCommand(ui, macros);
      return true;
    case 1003:
    case 1007:
      LoadMacroFileCommand(ui, macros, item == 1007);
      // Item 855 lies outside this menu, so its label has to be refreshed separately after a load.
      Label(program, 855);
      return true;
    case 1004:
      SaveMacroFile(ui, macros, SaveMode::kCommand);
      return true;
    case 1005:
      EditMacroCommand(ui, macros);
      return true;
    case 1006:
      DeleteMacroCommand(ui, macros);
      return true;
    case 1008:
      DeleteAllMacrosCommand(ui, macros);
      return true;
    case 1009:
      ListMacrosCommand(ui, macros);
      return true;
    case 1010:
      EndRecording(ui, macros, kRecordOffNameRow);
      return true;
    case 1011:
      MacroDelayCommand(ui, macros);
      Label(program, 1011);
      return true;
    case 1012:
      MacroProcessingSwitch(ui, macros);
      Label(program, 1012);
      return true;
    default:
      return false;
  }
}

void MacroKeyOfMenu(ProgramState& program) {
  // Counted up from the bottom: row 22 on a 25-row screen.
  EndRecording(program.ui, program.macros, program.ui.screenRows - 3);
}

void MacroKeyOfEditor(ProgramState& program) {
  const WindowTable& t = program.windows;
  // Follows the current window: a top row of 5 gives row 7.
  EndRecording(program.ui, program.macros, t.Window(t.Current()).TopRow() + 2);
}

}  // namespace korvan
