// The command loop's first entry: the settings from the configuration file or the defaults,
// the about box, the previous setup restored or not (or the files named on the command line),
// the buffers sized, the menus built and the start-up windows opened.
#include "compiler/main_program.h"
#include "config/config_file.h"
#include "config/host_settings.h"
#include "editor/control_block.h"
#include "frame/program_state.h"
#include "help/about_box.h"
#include "macros/macro_commands.h"
#include "macros/macro_file_commands.h"
#include "menus/command_actions.h"
#include "menus/menu_tree.h"
#include "platform/string_helpers.h"
#include "ui/message_box.h"
#include "ui/screen_rows.h"
#include "ui/standard_messages.h"
#include "windows/buffer_sizing.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

bool AskRestorePreviousSetup(Ui& ui) {
  ClearMessageText(ui);
  ui.messageText[1] = "Restore previous setup?";
  return MessageBox(ui, 3);
}

// Every window starts visible, full screen and unmodified; without the previous setup it also
// starts closed and unnamed.
void PrepareWindowRecords(Settings& settings, bool restoring) {
  for (int n = 1; n <= kWindowCount; ++n) {
    EditWindow w = settings.Window(n);
    if (!restoring) {
      w.SetBufferKind(kNoBuffer);
      w.SetFileName("");
    }
    w.SetFullScreen(true);
    w.SetVisible(true);
    w.SetModified(0);
  }
  settings.SetWindowsToReopen(std::min<uint8_t>(settings.WindowsToReopen(), kWindowCount));
}

// The program image a swap writes out, from the segment prefix to the top of the heap area
// and the 64 KB above it.
uint32_t ProgramImageBytes(const MemoryMap& memory) {
  return (memory.heapTopSegment + 0x1000 - memory.pspSegment) * 16;
}

void NoteBufferFigures(ProgramState& program) {
  WindowTable& t = program.windows;
  MenuFigures& f = program.commands.figures;
  int n = t.Current();
  for (int k = 0; k < kWindowCount; ++k) {
    n = n % kWindowCount + 1;
    if (IsOpen(t, n)) break;
  }
  if (IsOpen(t, n)) f.bufferCapacity = t.controlBlock[static_cast<size_t>(n)]->TextLimit;
}

}  // namespace

void FirstEntry(ProgramState& program) {
  Ui& ui = program.ui;
  Settings& settings = program.settings;
  Machine& machine = program.machine;
  CommandState& c = program.commands;
  WindowTable& t = program.windows;

  c.search.lastWasFind = true;
  c.search.fromMenu = true;
  bool read = ReadConfig(ui);
  if (!read) settings.LoadDefaults(AdapterHasColor(machine.config.adapter), machine.MaxRows() > 25);
  ReadHostSettings(ui);
  if (machine.config.syntaxColours) ui.hostSettings.SetFlag(kSyntaxColoursSetting, true);
  if (machine.config.dosFiles) ui.hostSettings.Override("new files", "dos");
  program.engine.dosNewFiles = UpperCase(ui.hostSettings.Value("new files")) == "DOS";
  program.engine.utf8Host = machine.config.utf8Locale && !program.engine.dosNewFiles;
  if (const std::string& main = machine.config.mainFile; !main.empty()) {
    if (auto name = MainProgramOfHostPath(machine.dos, main)) {
      SetMainProgram(ui, *name);
    } else {
      ReportAccessError(ui, main);
    }
  }
  c.figures.mainProgram = MainProgram(ui);
  machine.video.Clear(ui.Color(kNormalBackground));
  AboutBox(ui);
  // Files named on the command line take the place of the previous setup.
  const std::vector<std::string>& named = machine.config.startFiles;
  bool restoring = read && named.empty() && AskRestorePreviousSetup(ui);
  PrepareWindowRecords(settings, restoring);
  MacroState& macros = program.macros;
  const bool macroProcessing = settings.Flag(settings_offset::kMacroProcessing);
  macros.filter.SetDelay(settings.MacroDelay());
  if (!macroProcessing) MacrosOff(ui, macros);
  SizeBuffersAtStartup(t);
  ApplyRows(ui);
  settings.SetPendingAction(0);
  // With macro processing off the file waits until the switch turns it on.
  if (macroProcessing) macros.macrosLoaded = ReadCurrentMacroFile(ui, macros);
  program.queuedKeys.clear();

  c.figures.configFilePath = ConfigFileFullPath(machine.dos);
  c.figures.swapImageBytes = ProgramImageBytes(machine.memory);
  c.figures.swapPages = t.sizing.swapPages;
  c.figures.syntaxColours = ui.hostSettings.Flag(kSyntaxColoursSetting, false);
  c.tree = BuildMenuTree(c.menuEngine, settings, c.figures);

  OpenStartupWindows(t, restoring, named);

  NoteBufferFigures(program);
  program.queuedKeys.clear();
  RefreshBufferFigureLabels(program);
  if (macroProcessing) macros.filter.SetMacrosEnabled(true);
  machine.keyboard.Discard();
}

}  // namespace korvan
