// The main program setting: its DOS name completed once, read back from KORVAN.INI each time
// an action asks for it.
#include "compiler/main_program.h"

#include "config/host_settings.h"
#include "editor/control_block.h"
#include "editor/full_file_name.h"
#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/host_path_names.h"
#include "platform/string_helpers.h"
#include "ui/ui.h"

namespace korvan {

// Completes and checks the name of the program to build in place of the current file, and keeps it
// in the host settings. MainProgramName refuses names that are blank, cut short, too long for
// kFileNameBytes or end in a backslash. Host paths and the stored value both pass through it, so
// FileToBuild gets a checked name or falls back to the current file.
std::optional<std::string> MainProgramName(const Dos& dos, std::string_view name) {
  std::string trimmed = Trim(name);
  if (trimmed.empty() || NameIsCutShort(dos, trimmed)) return std::nullopt;
  std::string full = FullFileName(dos, trimmed, ".PAS");
  if (full.empty() || full.size() >= kFileNameBytes || full.back() == '\\') return std::nullopt;
  return full;
}

std::optional<std::string> MainProgramOfHostPath(const Dos& dos, std::string_view hostPath) {
  auto dosName = DosNameOfHostPath(dos.Drives(), hostPath);
  if (!dosName) return std::nullopt;
  return MainProgramName(dos, DosUpper(*dosName));
}

// A stored value that no longer passes the checks gives the same empty result as no setting.
std::string MainProgram(const Ui& ui) {
  std::string value = ui.hostSettings.Value(kMainProgramSetting);
  if (Trim(value).empty()) return {};
  return MainProgramName(ui.machine.dos, value).value_or("");
}

// Stored as given, without the checks; an empty name turns the setting off.
bool SetMainProgram(Ui& ui, std::string_view fullName) {
  ui.hostSettings.Set(kMainProgramSetting, fullName);
  return SaveHostSettings(ui);
}

std::string MainProgramShown(std::string_view fullName) {
  if (fullName.empty()) return "Off";
  // Cuts after the last backslash or colon, so "C:MAIN.PAS" shows as "MAIN.PAS".
  size_t cut = fullName.find_last_of("\\:");
  return std::string(cut == std::string_view::npos ? fullName : fullName.substr(cut + 1));
}

std::string FileToBuild(const Ui& ui, const std::string& currentFile) {
  std::string main = MainProgram(ui);
  return main.empty() ? currentFile : main;
}

}  // namespace korvan
