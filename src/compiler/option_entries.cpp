// The option entries: a number box for the memory sizes and a prompt box for the texts, with
// an example on the status line while they are open.
#include "compiler/option_entries.h"

#include <string>
#include <vector>

#include "compiler/tool_names.h"
#include "config/settings.h"
#include "platform/program_exec.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Lets the user type one compiler option and stores it in the settings when it is acceptable.
// EnterOption picks the way by item number: three memory sizes go through EnterNumber, the other
// items are looked up in kTextEntries and go through EnterText. Both show a hint on the status
// line, open the box and clear the hint before they store anything. A confirmed text then passes
// through TakeName, which completes and checks it by the entry's rule and either stores it or
// shows a notice and keeps the old setting.
constexpr int32_t kHeapTop = 655360;

// What a confirmed tool name must be before it is taken.
enum class NameRule { kNone, kCommandCom, kTool, kSwitchFile };

// One row of the table below: `offset` is the settings field that is both offered for editing and
// written back, `row` places the box, and `rule` decides what TakeName does with the text.
struct TextEntry {
  int item;
  int offset;
  int row;
  const char* prompt;
  const char* example;
  NameRule rule;
};

// Each offset must be that of a path field, as it is read with Path and written with SetPath.
constexpr TextEntry kTextEntries[] = {
    {808, so::kConditionalDefines, 8, "DEFINE: ", "IOCHECK;DEBUG;LIST", NameRule::kNone},
    {839, so::kTurboDirectory, 6, "Turbo directory    : ", "C:\\TP", NameRule::kNone},
    {840, so::kExeTpuDirectory, 7, "EXE & TPU directory: ", "C:\\TP;D:\\TPRO", NameRule::kNone},
    {841, so::kIncludeDirectories, 8, "Include directories: ", "C:\\TP;D:\\TPRO", NameRule::kNone},
    {842, so::kUnitDirectories, 9, "Unit directories   : ", "C:\\TP;D:\\TPRO", NameRule::kNone},
    {843, so::kObjectDirectories, 10, "Object directories : ", "C:\\TP;D:\\TPRO", NameRule::kNone},
    {844, so::kCommandComPath, 10, "command.coM path   : ", "C:\\COMMAND.COM",
     NameRule::kCommandCom},
    {851, so::kCompilerFileName, 7, "Compiler file name : ", "TPC.EXE", NameRule::kTool},
    {852, so::kConfigureFileName, 8, "conFigure file name: ", "TPC.CFG", NameRule::kSwitchFile},
    {853, so::kDebuggerFileName, 9, "Debugger file name : ", "TD386.EXE", NameRule::kTool},
};

bool Exists(Ui& ui, const std::string& path) {
  uint8_t attributes = 0;
  return ui.machine.dos.GetAttributes(path, attributes) == 0;
}

// A tool the machine runs without a file of that name (the command processor, the stand-ins,
// a host program) counts as there.
bool Runnable(Ui& ui, const std::string& path) {
  std::vector<std::string> argv;
  // The file is looked for first; MapProgram is asked only when there is none, and the `argv` it
  // fills is thrown away because nothing is run here.
  return Exists(ui, path) || MapProgram(ui.machine, path, "", argv) == 0;
}

void Notice(Ui& ui, const std::string& line1, const std::string& line2) {
  ClearMessageText(ui);
  ui.messageText[1] = line1;
  ui.messageText[2] = line2;
  MessageBox(ui, 2);
}

// The name with the current drive and directory where it has none, and the extension rule.
std::string CompletedName(Ui& ui, const std::string& typed, const char* extension) {
  std::string full;
  // A name DOS cannot complete is kept as typed. The extension comes after the directory: "tpc"
  // completed to C:\TP\tpc ends as C:\TP\TPC.EXE.
  if (ui.machine.dos.FullPath(typed, full) != 0) full = typed;
  return ForceExtension(full, extension);
}

// Stores `typed` or refuses it with a notice; a refusal leaves the setting as it was. Only kNone
// stores the text exactly as typed, an empty one included, which is how a directory or the defines
// are cleared.
void TakeName(Ui& ui, const TextEntry& entry, const std::string& typed) {
  Settings& settings = ui.settings;
  switch (entry.rule) {
    case NameRule::kNone:
      settings.SetPath(entry.offset, typed);
      return;
    case NameRule::kCommandCom: {
      std::string path = CompletedName(ui, typed, ".COM");
      // The path is upper-cased by now, so the case typed does not matter. Both tests must hold:
      // another command processor is refused even when its file exists.
      if (path.find("COMMAND.COM") != std::string::npos && Runnable(ui, path)) {
        settings.SetPath(entry.offset, path);
      } else {
        Notice(ui, "COMMAND.COM not found at", path);
      }
      return;
    }
    case NameRule::kTool: {
      std::string path = CompletedName(ui, typed, ".EXE");
      if (Runnable(ui, path)) {
        settings.SetPath(entry.offset, path);
      } else {
        Notice(ui, path, " not found");
      }
      return;
    }
    case NameRule::kSwitchFile:
      // Stored without looking for the file, since WriteSwitchFile writes it later; a missing one
      // is no error here.
      settings.SetPath(entry.offset, CompletedName(ui, typed, ".CFG"));
      return;
  }
}

void EnterText(Ui& ui, const TextEntry& entry) {
  StatusLineMessage(ui, std::string("Example: ") + entry.example, true);
  std::string text = ui.settings.Path(entry.offset);
  bool cancelled = PromptBox(ui, entry.prompt, "", entry.row, text);
  // Cleared before the cancel test, so that the example goes away on both paths and before
  // TakeName can open a notice.
  StatusLineMessage(ui, "", false);
  if (cancelled) return;
  // The tools' names are never left empty.
  if (text.empty() && entry.rule != NameRule::kNone) return;
  TakeName(ui, entry, text);
}

// `value` is a local copy that the box edits; it reaches the settings through `store` only when
// the box was not left with Escape.
void EnterNumber(Ui& ui, const std::string& status, const char* label, int row, int width,
                 int32_t lower, int32_t upper, int32_t value, void (Settings::*store)(int32_t)) {
  StatusLineMessage(ui, status, true);
  NumberBox(ui, label, "", row, 1, width, lower, upper, value);
  StatusLineMessage(ui, "", false);
  if (!ui.numberBoxEscaped) (ui.settings.*store)(value);
}

}  // namespace

bool EnterOption(Ui& ui, int item) {
  Settings& s = ui.settings;
  switch (item) {
    case 817:
      EnterNumber(ui, "Stack Size range: 0 to 65535", "Stack size       ", 12, 5, 0, 65535,
                  s.StackSize(), &Settings::SetStackSize);
      return true;
    case 818:
      // The two heap limits bound each other: this box ends at the current high limit and the next
      // one starts at the current low limit. With a low limit of 200000, the high limit is offered
      // from 200000 to 655360, so going lower means lowering the low limit first.
      EnterNumber(ui, "Low Heap Limit range: 0 to " + std::to_string(s.HighHeapLimit()),
                  "Low heap limit   ", 13, 6, 0, s.HighHeapLimit(), s.LowHeapLimit(),
                  &Settings::SetLowHeapLimit);
      return true;
    case 819:
      EnterNumber(ui,
                  "High Heap Limit range: " + std::to_string(s.LowHeapLimit()) + " to " +
                      std::to_string(kHeapTop),
                  "High heap limit  ", 14, 6, s.LowHeapLimit(), kHeapTop, s.HighHeapLimit(),
                  &Settings::SetHighHeapLimit);
      return true;
    default:
      break;
  }
  // A table item returns true even when the entry was cancelled or refused; false means only that
  // the item is not typed in here.
  for (const TextEntry& entry : kTextEntries) {
    if (entry.item != item) continue;
    EnterText(ui, entry);
    return true;
  }
  return false;
}

}  // namespace korvan
