// The select keys that end a menu choice at once, and the actions of the menu items.
#include "frame/program_state.h"
#include "menus/command_actions.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "windows/window_files.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// The Search menu's find and replace items, 401 to 406.
constexpr SearchRequest kSearchItems[] = {
    SearchRequest::kFind,    SearchRequest::kFindBlock,    SearchRequest::kFindAgain,
    SearchRequest::kReplace, SearchRequest::kReplaceBlock, SearchRequest::kReplaceAgain,
};

// After a command that drew windows under the open menus.
void RepaintMenus(ProgramState& program) {
  // The copies of the screen kept under the menus are out of date by now; Repaint drops them,
  // where erasing the menus with them would bring back the old picture.
  program.commands.menuEngine.Repaint(program.commands.menu());
}

}  // namespace

// This only rewrites the choice; ActOnItem reads lastItem, so it has to run afterwards. Enter and
// Esc match no case and leave the choice as the menu returned it.
void ActOnSelectKey(ProgramState& program) {
  CommandState& c = program.commands;
  switch (c.lastKey) {
    case kSelectAltF:
      c.lastItem = 1;
      break;
    case kSelectAltW:
      c.lastItem = 2;
      break;
    case kSelectAltE:
      c.lastItem = 3;
      break;
    case kSelectAltS:
      c.lastItem = 4;
      break;
    case kSelectAltC:
      c.lastItem = 5;
      break;
    // Run and Debug are bar items without a pull-down, so this number starts the command itself by
    // way of ActOnExternalItem.
    case kSelectAltR:
      c.lastItem = 6;
      break;
    case kSelectAltD:
      c.lastItem = 7;
      break;
    case kSelectAltL:
      c.lastItem = 8;
      break;
    case kSelectAltO:
      c.lastItem = 9;
      break;
    case kSelectAltM:
      c.lastItem = 10;
      break;
    case kSelectAltX:
      c.lastItem = 111;
      // Replacing the key makes Alt-X look the same as item 111 chosen with Enter.
      c.lastKey = kLastKeyEnter;
      break;
    case kSelectF1:
      ClearMessageText(program.ui);
      program.ui.messageText[1] = "Menu help prompts are displayed";
      program.ui.messageText[2] = "on the bottom row of the screen";
      MessageBox(program.ui, 4);
      // The choice ended by F1 still carries an item; 0 keeps ActOnItem from running it.
      c.lastItem = 0;
      break;
    case kSelectAltF10:
      // The menu's macro key ends a recording and nothing else: the choice it ended carries the
      // highlighted item, which must not run.
      MacroKeyOfMenu(program);
      c.lastItem = 0;
      break;
    default:
      break;
  }
}

// The item is copied first, so a command that changes lastItem does not alter which case runs.
void ActOnItem(ProgramState& program) {
  CommandState& c = program.commands;
  WindowTable& t = program.windows;
  const MenuItemId item = c.lastItem;
  switch (item) {
    case 0:
      return;
    case 1:
    case 2:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
      // Selecting the first item of a pull-down opens it on the way: bar item 2 gives 201. Items
      // 3, 6 and 7 are handled elsewhere, as they are commands themselves.
      c.menuEngine.SelectItem(c.menu(), item * 100 + 1);
      return;
    case 3:
      c.menuEngine.SelectItem(c.menu(), 3);
      program.goToEditor = true;
      return;
    case 111:  // the pass ends with "Verify exit"
      return;
    case 101:
      LoadCommand(t, kPromptMenu);
      RepaintMenus(program);
      return;
    case 102:
    case 201:
      PickCommand(t);
      RepaintMenus(program);
      return;
    case 104:
      if (ClearCommand(t)) RefreshScreen(program);
      return;
    case 105:
      SaveWindow(t, t.Current());
      return;
    case 106:
      SaveAllModified(t, true);
      return;
    case 107:
      WriteToFile(t);
      return;
    case 108:
      ShowDirectory(t);
      return;
    case 203:
    case 204:
      // The screen is refreshed only when the command returns true.
      if (item == 203 ? NextCommand(t, false) : BackCommand(t, false)) RefreshScreen(program);
      return;
    case 205:
      ZoomCommand(t, false);
      RefreshScreen(program);
      return;
    case 207:
      HideCommand(t);
      RepaintMenus(program);
      return;
    case 208:
      UnhideCommand(t);
      RepaintMenus(program);
      return;
    case 210:
      OpenCommand(t, kPromptMenu, false);
      RefreshScreen(program);
      RefreshBufferFigureLabels(program);
      return;
    case 211:
      // With a single buffer open the close is refused before the menus are touched.
      if (t.buffersOpen < 2) {
        Notice(program.ui, {"One window must always be open"});
        return;
      } else {
        MenuPath path;
        // The menus come off the screen before the window closes, so that the copies kept under
        // them do not hold the closed window. The path brings the same submenus back afterwards.
        c.menuEngine.HideMenus(c.menu(), path);
        CloseWindow(t, t.Current());
        c.menuEngine.ShowMenus(c.menu(), path);
        RefreshBufferFigureLabels(program);
      }
      return;
    case 401:
    case 402:
    case 403:
    case 404:
    case 405:
    case 406:
      // The index is the item less 401, so item 404 takes entry 3, kReplace; the table must stay
      // in item order. The last argument marks a search from the menu, where the editor's keys
      // pass false.
      SearchCommand(program, kSearchItems[item - 401], true);
      return;
    case 407:
      GotoLineCommand(program);
      return;
    case 408:
      SetMarkerCommand(program);
      return;
    case 409:
      JumpToMarkerCommand(program);
      return;
    default:
      // Each handler returns true for an item it took, which stops the chain; whatever both
      // decline ends up with the options.
      if (!ActOnExternalItem(program, item) && !ActOnMacroItem(program, item)) {
        ActOnOptionItem(program, item);
      }
      return;
  }
}

}  // namespace korvan
