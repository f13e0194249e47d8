// The items and editor keys that ask for an external action: the compile family, Run, Debug
// and the DOS shell, each with its command-line entry, and F9, Alt-R and Alt-D.
#include "compiler/main_program.h"
#include "compiler/message_walk.h"
#include "compiler/tool_names.h"
#include "frame/program_state.h"
#include "menus/command_actions.h"
#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "windows/window_files.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

namespace so = settings_offset;

constexpr MenuItemId kRunItem = 6, kDebugItem = 7, kDosShellItem = 110, kCompileItem = 501,
                     kMakeItem = 502;
constexpr uint8_t kDosShell = 5, kDosCommand = 6, kRun = 7, kDebug = 8;
constexpr const char* kCompileNames[] = {"Compile", "Make", "Build", "Production build"};

std::string CurrentFileName(ProgramState& program) {
  WindowTable& t = program.windows;
  return t.Window(t.Current()).FileName();
}

// Make, Build, Run and Debug work on the main program when one is set; Compile stays with the
// window's own file, a unit compiled alone.
std::string FileToBuild(ProgramState& program) {
  return FileToBuild(program.ui, CurrentFileName(program));
}

void CompileItem(ProgramState& program, MenuItemId item) {
  CommandState& c = program.commands;
  Settings& s = program.settings;
  std::string compiler = s.Path(so::kCompilerFileName);
  std::string upper = UpperCase(compiler);
  program.compilerIsTpc = upper.size() >= 7 && upper.compare(upper.size() - 7, 7, "TPC.EXE") == 0;
  c.execTail = item == kCompileItem ? CurrentFileName(program) : FileToBuild(program);
  uint8_t action = static_cast<uint8_t>(item - 500);
  s.SetPendingAction(action);
  bool cancelled = PromptBox(program.ui, CommandLinePrompt(kCompileNames[action - 1]), "",
                             action + 3, c.execTail);
  if (cancelled || Trim(c.execTail).empty()) {
    s.SetPendingAction(0);
    return;
  }
  WindowTable& t = program.windows;
  if (CurrentControlBlock(t).ModifiedFlag != 0) SaveWindow(t, t.Current());
  c.execProgram = compiler;
}

void RunItem(ProgramState& program) {
  CommandState& c = program.commands;
  c.menuEngine.SelectItem(c.menu(), kRunItem);
  c.execTail.clear();
  c.execProgram = ForceExtension(FileToBuild(program), ".EXE");
  // The arguments after the name keep their case, as the DOS shell's command does; the name is
  // upper-cased as a DOS name.
  bool cancelled = false;
  {
    KeepCase keepCase(program.ui);
    cancelled = PromptBox(program.ui, CommandLinePrompt("Run"), "", 2, c.execProgram);
  }
  // An empty answer cancels: it must not become the name ".EXE".
  const std::string line = Trim(c.execProgram);
  // The program's name ends at the first blank; what follows is its command tail.
  const size_t blank = line.find(' ');
  if (blank != std::string::npos) c.execTail = " " + TrimLeft(line.substr(blank + 1));
  c.execProgram = RunnableName(line.substr(0, blank));
  if (!cancelled && !line.empty()) program.settings.SetPendingAction(kRun);
}

void DebugItem(ProgramState& program) {
  CommandState& c = program.commands;
  c.menuEngine.SelectItem(c.menu(), kDebugItem);
  c.execTail = StripExtension(FileToBuild(program));
  bool cancelled = PromptBox(program.ui, CommandLinePrompt("Debug"), "", 2, c.execTail);
  if (cancelled || Trim(c.execTail).empty()) return;
  c.execProgram = program.settings.Path(so::kDebuggerFileName);
  program.settings.SetPendingAction(kDebug);
}

void DosShellItem(ProgramState& program) {
  CommandState& c = program.commands;
  c.execProgram.clear();
  c.execTail.clear();
  // The host's command processor tells upper from lower case: the command keeps what was typed.
  bool cancelled = false;
  {
    KeepCase keepCase(program.ui);
    cancelled = PromptBox(program.ui, CommandLinePrompt("DOS shell"), "", 11, c.dosCommand);
  }
  c.execTail = c.dosCommand;
  if (cancelled) return;
  c.execProgram = program.settings.Path(so::kCommandComPath);
  if (Trim(c.dosCommand).empty()) {
    program.settings.SetPendingAction(kDosShell);
  } else {
    program.settings.SetPendingAction(kDosCommand);
    c.execTail = "/c" + c.dosCommand;
  }
}

// The main program chosen from the Compile menu: an empty answer turns it off, Esc keeps it.
void MainProgramItem(ProgramState& program) {
  Ui& ui = program.ui;
  MenuFigures& figures = program.commands.figures;
  std::string answer = figures.mainProgram.empty() ? CurrentFileName(program) : figures.mainProgram;
  if (PromptBox(ui, "Main program: ", "", 10, answer)) return;
  std::string name;
  if (!Trim(answer).empty()) {
    std::optional<std::string> full = MainProgramName(program.machine.dos, answer);
    uint8_t attributes = 0;
    if (!full) {
      ReportAccessError(ui, Trim(answer));
      return;
    }
    if (program.machine.dos.GetAttributes(*full, attributes) != kDosOk ||
        (attributes & kDosDirectory) != 0) {
      Notice(ui, {"File doesn't exist"});
      return;
    }
    name = *full;
  }
  SetMainProgram(ui, name);
  figures.mainProgram = name;
  CommandState& c = program.commands;
  RefreshLabel(c.menuEngine, c.menu(), kMainProgramItem, program.settings, figures);
}

}  // namespace

bool ActOnExternalItem(ProgramState& program, MenuItemId item) {
  switch (item) {
    case kRunItem:
      RunItem(program);
      return true;
    case kDebugItem:
      DebugItem(program);
      return true;
    case kDosShellItem:
      DosShellItem(program);
      return true;
    case kMainProgramItem:
      MainProgramItem(program);
      return true;
    case kBuildMessagesItem:
      ListBuildMessages(program);
      return true;
    case 501:
    case 502:
    case 503:
    case 504:
      CompileItem(program, item);
      return true;
    default:
      return false;
  }
}

void ExternalKey(ProgramState& program, ExternalKeyKind kind) {
  CommandState& c = program.commands;
  MenuItemId item = kind == ExternalKeyKind::kMake  ? kMakeItem
                    : kind == ExternalKeyKind::kRun ? kRunItem
                                                    : kDebugItem;
  c.menuEngine.SelectItem(c.menu(), item);
  // A macro that recorded the key recorded this Enter behind it: played back, it answers the
  // prompt itself, and a second Enter would be left for whatever reads a key next.
  if (program.macros.filter.NextPlayed() != kKeyEnter) program.machine.keyboard.Push(kKeyEnter);
  if (kind == ExternalKeyKind::kMake) c.lastItem = kMakeItem;
}

}  // namespace korvan
