// The menu items that change a setting: the toggles and value choices of the Language, Compile
// and Options menus, the colours, the screen rows, working memory and the save options.
#include <array>

#include "compiler/option_entries.h"
#include "config/config_file.h"
#include "config/host_settings.h"
#include "frame/program_state.h"
#include "menus/command_actions.h"
#include "ui/colour_editor.h"
#include "ui/error_address_box.h"
#include "ui/line_input.h"
#include "ui/monitor_options.h"
#include "ui/status_line.h"
#include "windows/ems_buffers.h"
#include "windows/window_list.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Carries out the menu items that change an option. ActOnOptionItem tries an id against the toggle
// table, the choice table, EnterOption and its own switch, in that order, and reports whether one
// of them took it. Handlers store the new value before they rebuild the label, because the label
// text is read back from the settings or figures. Those that repaint the windows hide the menus
// first and show them again with the same MenuPath.
struct Toggle {
  MenuItemId item;
  // Used by the plain flip in FlipSetting; 919 and 920 go through functions of their own there and
  // do not read it.
  int offset;
};

// The items whose action is to flip the setting they show.
constexpr std::array<Toggle, 16> kToggles{{
    {505, so::kAutoConfigFile},
    {811, so::kLineNumbers},
    {812, so::kDebugInfoInExe},
    {813, so::kLocalSymbols},
    {814, so::kForceFarCalls},
    {815, so::kIoChecking},
    {821, so::kEmulation},
    {825, so::kOverlaysAllowed},
    {826, so::kRangeChecking},
    {827, so::kStackChecking},
    {828, so::kVarStringChecking},
    {901, so::kConfigAutoSave},
    {912, so::kSwapToEmsDisk},
    {919, so::kColorMonitor},
    {920, so::kSuppressSnow},
    {921, so::kMacroAutoSave},
}};

struct Choice {
  MenuItemId item;
  int offset;
  // 0 or 1 where ItemLabel reads a flag, 1 to 4 for the map file. Menu order is not value order:
  // "Complete", the first item of its menu, stores 1.
  uint8_t value;
  MenuItemId labelled;  // the item that shows the value
};

// The items of the small value menus: each sets its setting to one value.
constexpr std::array<Choice, 12> kChoices{{
    {803, so::kAlignData, 0, 802},
    {804, so::kAlignData, 1, 802},
    {806, so::kBooleanEvaluation, 1, 805},
    {807, so::kBooleanEvaluation, 0, 805},
    {823, so::kNumericProcessing, 1, 822},
    {824, so::kNumericProcessing, 0, 822},
    {831, so::kLinkBuffer, 0, 830},
    {832, so::kLinkBuffer, 1, 830},
    {834, so::kMapFile, 1, 833},
    {835, so::kMapFile, 2, 833},
    {836, so::kMapFile, 3, 833},
    {837, so::kMapFile, 4, 833},
}};

void Label(ProgramState& program, MenuItemId item) {
  CommandState& c = program.commands;
  RefreshLabel(c.menuEngine, c.menu(), item, program.settings, c.figures);
}

void FlipSetting(ProgramState& program, const Toggle& toggle) {
  Ui& ui = program.ui;
  switch (toggle.item) {
    case 919:
      ToggleColorMonitor(ui);
      break;
    case 920:
      ToggleSuppressSnow(ui);
      break;
    default:
      program.settings.SetFlag(toggle.offset, !program.settings.Flag(toggle.offset));
      break;
  }
  Label(program, toggle.item);
  // Swapping bears on the buffer figures, so their labels are rebuilt along with the toggle's own.
  if (toggle.item == 912) RefreshBufferFigureLabels(program);
}

// After the colour editor or the default colours: the menus in the new colours, and the text
// colours for this window or all of them.
void ApplyColours(ProgramState& program) {
  CommandState& c = program.commands;
  ApplyMenuColors(c.menu(), MenuColorSet(program.settings));
  c.menuEngine.RedrawMenus(c.menu());
  MenuPath path;
  // The menus come off before the windows take their new text colours, so that the windows are not
  // drawn over open menus. HideMenus records in path what was open, and ShowMenus puts the same
  // menus back.
  c.menuEngine.HideMenus(c.menu(), path);
  ApplyTextColorsCommand(program.windows);
  c.menuEngine.ShowMenus(c.menu(), path);
  ShowStatusTag(program.ui);
}

void BackupFile(ProgramState& program) {
  CommandState& c = program.commands;
  WindowTable& t = program.windows;
  auto flip = [&] {
    EditWindow w = t.Window(t.Current());
    w.SetMakeBackup(!w.MakeBackup());
    RefreshWindowLabels(c.menuEngine, c.menu(), program.settings, c.figures);
    c.menuEngine.RedrawMenus(c.menu());
  };
  // The change is made first, so the menu already shows it while ApplyToWindows gets its answer. 0
  // takes it back with a second flip, 2 copies the current window's value to all windows, and any
  // other answer leaves it at the current window.
  flip();
  switch (ApplyToWindows(t)) {
    case 0:
      flip();
      break;
    case 2: {
      bool on = t.Window(t.Current()).MakeBackup();
      for (int n = 1; n <= kWindowCount; ++n) t.Window(n).SetMakeBackup(on);
      break;
    }
    default:
      break;
  }
}

void WorkingMemory(ProgramState& program) {
  Ui& ui = program.ui;
  RefreshBufferFigureLabels(program);
  StatusLineMessage(ui, "Bytes to reserve for internal program use: 16384 to 65521", true);
  int32_t value = program.settings.WorkingMemory();
  NumberBox(ui, "Working memory         ", "", 11, 19, 5, 16384, 65521, value);
  // The box starts from the stored value and returns its result in the same variable, so an
  // unchanged number skips both the store and the restart notice. The upper limit of 65521 fits
  // the 16-bit setting.
  if (value != program.settings.WorkingMemory()) {
    program.settings.SetWorkingMemory(static_cast<uint16_t>(value));
    Label(program, 937);
    Notice(ui, {"This value will take effect", "when the program is restarted"});
  }
  StatusLineMessage(ui, "", false);
}

void LargeRows(ProgramState& program) {
  CommandState& c = program.commands;
  MenuPath path;
  c.menuEngine.HideMenus(c.menu(), path);
  ToggleLargeRows(program.ui);
  // The window rectangles depend on the number of rows, so they are worked out after the toggle
  // and before the redraw that uses them.
  ApplyWindowRects(program.windows);
  Redraw(program.windows, true);
  c.menuEngine.ShowMenus(c.menu(), path);
  ShowStatusTag(program.ui);
  Label(program, 943);
}

// Turned on or off for every window, kept in KORVAN.INI at once, and shown under the menus.
void SyntaxColours(ProgramState& program) {
  CommandState& c = program.commands;
  Ui& ui = program.ui;
  WindowTable& t = program.windows;
  // A missing entry counts as off, so the first choice of this item turns the colours on.
  const bool on = !ui.hostSettings.Flag(kSyntaxColoursSetting, false);
  ui.hostSettings.SetFlag(kSyntaxColoursSetting, on);
  SaveHostSettings(ui);
  // The label reads this figure and not the host settings, so it has to be updated before Label is
  // called.
  c.figures.syntaxColours = on;
  for (ControlBlock* cb : t.controlBlock) {
    if (cb != nullptr) cb->SyntaxColors = on ? 1 : 0;
  }
  MenuPath path;
  c.menuEngine.HideMenus(c.menu(), path);
  Redraw(t, true);
  c.menuEngine.ShowMenus(c.menu(), path);
  ShowStatusTag(ui);
  Label(program, kSyntaxColoursItem);
}

}  // namespace

// True means the item belongs here, even if the user gave up or nothing changed; false leaves it
// to the caller. An id in one of the tables never reaches the switch.
bool ActOnOptionItem(ProgramState& program, MenuItemId item) {
  CommandState& c = program.commands;
  WindowTable& t = program.windows;
  Ui& ui = program.ui;
  for (const Toggle& toggle : kToggles) {
    if (toggle.item != item) continue;
    FlipSetting(program, toggle);
    return true;
  }
  for (const Choice& choice : kChoices) {
    if (choice.item != item) continue;
    program.settings.SetByte(choice.offset, choice.value);
    c.menuEngine.CloseTopLevel(c.menu());
    Label(program, choice.labelled);
    return true;
  }
  if (EnterOption(ui, item)) {
    // EnterOption may take items with a fixed label too; for those this call changes nothing.
    Label(program, item);
    return true;
  }
  switch (item) {
    case 899: {
      bool on = !program.settings.Flag(so::kFindRuntimeError);
      program.settings.SetFlag(so::kFindRuntimeError, on);
      if (on) ErrorAddressBox(ui);
      // Comes after the address box, since with the flag on the label shows the segment and offset
      // entered there.
      Label(program, 899);
      return true;
    }
    case 903:
      BackupFile(program);
      return true;
    case 916:
      ColorEditor(ui, t.Current());
      ApplyColours(program);
      return true;
    case 917:
      if (DefaultScreenColors(ui)) ApplyColours(program);
      return true;
    case 930:
      ReserveEmsForSwapCommand(t);
      // The reserve flag decides both this label and the EMS figure of 979, so both are rebuilt
      // before the redraw.
      Label(program, 930);
      RefreshBufferFigureLabels(program);
      c.menuEngine.RedrawMenus(c.menu());
      return true;
    case 931:
      AutoSaveConfig(ui, [&t] { PrepareWindowsForSave(t); });
      return true;
    case 937:
      WorkingMemory(program);
      return true;
    case 943:
      LargeRows(program);
      return true;
    case 981:
    case 982:
    case 983:
      // Turns the item into the option value: 982 gives 1, "Prompt". The label is rebuilt only if
      // the command reports success, but the value menu closes either way.
      if (SetSaveOptionCommand(t, static_cast<uint8_t>(item - 981))) {
        Label(program, 902);
        c.menuEngine.RedrawMenus(c.menu());
      }
      c.menuEngine.CloseTopLevel(c.menu());
      return true;
    case 998:
      ShowUserScreen(ui);
      return true;
    case kSyntaxColoursItem:
      SyntaxColours(program);
      return true;
    default:
      return false;
  }
}

}  // namespace korvan
