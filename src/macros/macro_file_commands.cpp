// Reading, loading, merging and saving macro files, with the questions and notices the user
// answers.
#include "macros/macro_file_commands.h"

#include <string>

#include "config/program_name.h"
#include "macros/macro_file.h"
#include "macros/macro_state.h"
#include "ui/file_name_entry.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Carries out the loading, merging and saving of macro files, and asks the user whether to try
// again after a failure. The path in the settings names the current file and is the target of
// SaveMacroFile, so LoadMacroFileCommand must call that before it stores the new path.
// ReadNamedFile then does the reading and can fall back to the earlier file. FullPath returns the
// name as given when DOS cannot expand it.
std::string FullPath(Ui& ui, const std::string& name) {
  std::string full;
  return ui.machine.dos.FullPath(name, full) == kDosOk ? full : name;
}

bool Exists(Ui& ui, const std::string& path) {
  uint8_t attributes = 0;
  return ui.machine.dos.GetAttributes(path, attributes) == kDosOk;
}

// Reads a named file into the table, asking again on failure; a declined retry may reload the
// file that was current before (`previous`), which then is current again.
void ReadNamedFile(Ui& ui, MacroState& macros, std::string path, bool merge,
                   const std::string& previous) {
  for (;;) {
    if (ReadMacroFile(ui.machine.dos, macros, path, !merge)) {
      macros.macrosLoaded = true;
      // After a reload this puts the earlier path back into the setting, which
      // LoadMacroFileCommand had already changed.
      if (!merge) ui.settings.SetPath(so::kMacroFileName, path);
      MessageBoxLines(ui, 1, {merge ? "Macro file merged" : "Macro file loaded"});
      return;
    }
    if (MessageBoxLines(ui, 3, {"Error loading macro file.  Try again?"})) continue;
    if (!MessageBoxLines(ui, 3,
                         {"Old macros possibly corrupted", "during load attempt.  Reload?"})) {
      macros.macrosLoaded = false;
      return;
    }
    // The next round reads the earlier file into an emptied table, even when a merge was asked
    // for.
    path = previous;
    merge = false;
  }
}

}  // namespace

bool ReadCurrentMacroFile(Ui& ui, MacroState& macros) {
  for (;;) {
    // The table is emptied before entries are added, so a retry does not build on what a failed
    // attempt left.
    if (ReadMacroFile(ui.machine.dos, macros, ui.settings.Path(so::kMacroFileName), true)) {
      return true;
    }
    if (!MessageBoxLines(
            ui, 3,
            {"Error loading macro file.  Try again?", "(macros in memory may be corrupted)"})) {
      return false;
    }
  }
}

void LoadMacroFileCommand(Ui& ui, MacroState& macros, bool merge) {
  StatusLineMessage(ui, "Example: " + FullPath(ui, DefaultMacroFileName()), true);
  FileNameRequest request;
  request.row = merge ? 8 : 7;
  request.prompt = merge ? "Macro file to merge: " : "Macro file to load: ";
  request.title = kFileNameTitle;
  request.offered = "*.MAC";
  request.allowNew = !merge;
  // The full name is what the setting keeps.
  request.tooLong = [&ui](std::string_view name) {
    return FullPath(ui, std::string(name)).size() > static_cast<size_t>(kPathLength);
  };
  std::string name = FileNameEntry(ui, request);
  StatusLineMessage(ui, "", false);
  if (name.empty()) return;
  std::string path = FullPath(ui, name);
  SaveMacroFile(ui, macros, SaveMode::kAutomatic);
  std::string previous = ui.settings.Path(so::kMacroFileName);
  ui.settings.SetPath(so::kMacroFileName, path);
  if (Exists(ui, path)) {
    ReadNamedFile(ui, macros, path, merge, previous);
  } else {
    ClearMacros(macros);
    macros.macrosLoaded = true;  // the table is what the new file is to hold
  }
}

void SaveMacroFile(Ui& ui, MacroState& macros, SaveMode mode) {
  const std::string path = ui.settings.Path(so::kMacroFileName);
  if (macros.table.MacroCount() == 0 || path.empty()) {
    if (mode == SaveMode::kCommand) MessageBoxLines(ui, 2, {"No macros defined"});
    return;
  }
  if (!ui.settings.Flag(so::kMacroAutoSave)) return;
  // A file there that was never read whole (damaged, or its reading declined) holds macros the
  // table may lack: its bytes are kept beside it, once, before it is written over.
  const bool keep = !macros.macrosLoaded && Exists(ui, path);
  std::string kept;
  for (;;) {
    StatusLineMessage(ui, "Saving " + path, true);
    if (keep && kept.empty()) kept = KeepMacroFileBytes(ui.machine.dos, path);
    bool written = (!keep || !kept.empty()) && WriteMacroFile(ui.machine.dos, macros.table, path);
    StatusLineMessage(ui, "", false);
    if (written) {
      // The file holds the table now: after an external program it is read again.
      macros.macrosLoaded = true;
      if (!kept.empty()) {
        MessageBoxLines(ui, 2, {"The macro file that could not be read", "is kept as " + kept});
      }
      if (mode == SaveMode::kCommand) MessageBoxLines(ui, 2, {"Macro file saved"});
      return;
    }
    if (!MessageBoxLines(ui, 3, {"Error writing macro file.  Try again?"})) return;
  }
}

void SaveMacroFileAtQuit(Ui& ui, MacroState& macros) {
  SaveMacroFile(ui, macros, SaveMode::kAutomatic);
  // Without a macro file every start asks whether to try reading it again, so a user who never
  // records a macro is asked at every start. The missing file is written with no macros, which
  // the next start reads without a question; a failure is left to that start to tell.
  const std::string path = ui.settings.Path(so::kMacroFileName);
  if (macros.table.MacroCount() != 0 || path.empty() || !ui.settings.Flag(so::kMacroAutoSave) ||
      Exists(ui, path)) {
    return;
  }
  WriteMacroFile(ui.machine.dos, macros.table, path);
}

}  // namespace korvan
