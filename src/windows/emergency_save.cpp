// Writing the modified buffers to .SAV files beside their own.
#include "windows/emergency_save.h"

#include <cstdio>

#include "editor/editor_engine.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "platform/child_drives.h"
#include "platform/machine.h"
#include "platform/private_directory.h"
#include "windows/ems_buffers.h"
#include "windows/window_files.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

constexpr int kMaxNumberedSaves = 99;
constexpr const char* kStartDirectory = "C:\\";

// A window's file that is not on disk yet is taken all the same: its own save would write it.
bool AWindowsFile(const WindowTable& t, const std::string& name) {
  for (int n = 1; n <= kWindowCount; ++n) {
    if (IsOpen(t, n) && EngineFileName(*t.controlBlock[n]) == name) return true;
  }
  return false;
}

enum class Outcome { kWritten, kAllTaken, kCannotWrite };

// Tries base + "SAV", base + "S01" ... in turn; `written` gets the name on success.
Outcome SaveUnder(WindowTable& t, int n, const std::string& base, std::string& written) {
  for (int i = 0; i <= kMaxNumberedSaves; ++i) {
    char extension[4];
    std::snprintf(extension, sizeof extension, i == 0 ? "SAV" : "S%02d", i);
    std::string name = base + extension;
    if (AWindowsFile(t, name)) continue;
    switch (EngineSaveNew(t.engine, *t.controlBlock[n], name)) {
      case 0:
        written = name;
        return Outcome::kWritten;
      case 4:
        continue;
      default:
        return Outcome::kCannotWrite;
    }
  }
  return Outcome::kAllTaken;
}

// "NAME." of a full name: everything up to the extension's full stop.
std::string SaveBase(const std::string& original) {
  std::string base = BackupName(original);
  base.resize(base.size() - 3);
  return base;
}

// A directory of this run's own under `temporary` (only its user may enter it), made at its
// first use; empty when none can be made.
std::string PrivateDirectoryUnder(const std::string& temporary) {
  static std::string under, made;
  if (temporary != under) made.clear();
  under = temporary;
  made = PrivateDirectory(temporary, "korvan-saves", made);
  return made;
}

// The first name that can be written beside the file, in the start directory or under
// NONAME, in the home directory or in a private temporary directory; empty when none can.
std::string SaveBesideOrInStart(WindowTable& t, int n) {
  std::string original = EngineFileName(*t.controlBlock[n]);
  std::string written;
  if (!original.empty() && SaveUnder(t, n, SaveBase(original), written) == Outcome::kWritten) {
    return written;
  }
  // The file's own directory cannot take it (read-only, full, gone) or every name is taken:
  // the file's name in the start directory.
  size_t cut = original.find_last_of("\\:");
  std::string name = cut == std::string::npos ? original : original.substr(cut + 1);
  if (name.empty()) name = "NONAME";
  // A name that is a device's (PRN.PAS gives PRN.SAV, the printer) takes none of its names, so
  // the last resort is a name of the program's own.
  for (std::string base :
       {SaveBase(kStartDirectory + name), std::string(kStartDirectory) + "NONAME."}) {
    if (base != SaveBase(original) && SaveUnder(t, n, base, written) == Outcome::kWritten) {
      return written;
    }
  }
  // Nothing on the start drive can take it (read-only, full, gone): off the drive, as long as a
  // drive reaches there.
  const Machine& machine = t.engine.machine;
  const std::string base = machine.dos.IsDeviceName(name) ? "NONAME." : SaveBase(name);
  for (int place = 0; place < 2; ++place) {
    const std::string host = place == 0 ? machine.config.homeDirectory
                                        : PrivateDirectoryUnder(machine.config.temporaryDirectory);
    const std::string dir = host.empty() ? host : HostToDosPath(machine.dos.Drives(), host);
    if (dir.empty()) continue;
    const std::string in = dir.back() == '\\' ? dir : dir + "\\";
    if (SaveUnder(t, n, in + base, written) == Outcome::kWritten) return written;
  }
  return {};
}

}  // namespace

std::string EmergencySaveWindow(WindowTable& t, int n) {
  // An EMS buffer's text is reachable only while its pages are in the frame.
  int mappedBefore = t.mappedEmsWindow;
  if (IsEmsWindow(t, n) && t.mappedEmsWindow != n && !MapEmsBuffer(t, n, false)) return {};
  std::string written = SaveBesideOrInStart(t, n);
  if (mappedBefore != 0 && t.mappedEmsWindow != mappedBefore) MapEmsBuffer(t, mappedBefore, false);
  return written;
}

std::vector<std::string> EmergencySave(WindowTable& t, std::vector<std::string>* unwritten) {
  std::vector<std::string> written;
  for (int n = 1; n <= kWindowCount; ++n) {
    if (!IsOpen(t, n) || t.controlBlock[n]->ModifiedFlag == 0) continue;
    std::string name = EmergencySaveWindow(t, n);
    if (!name.empty()) {
      written.push_back(name);
    } else if (unwritten != nullptr) {
      unwritten->push_back(EngineFileName(*t.controlBlock[n]));
    }
  }
  return written;
}

}  // namespace korvan
