// Writing the modified buffers to .SAV files beside their own.
#include "windows/emergency_save.h"

#include <algorithm>
#include <cstdio>

#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "windows/ems_buffers.h"
#include "windows/window_files.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

constexpr int kMaxNumberedSaves = 99;

bool Taken(const WindowTable& t, const std::vector<std::string>& written, const std::string& name) {
  if (std::find(written.begin(), written.end(), name) != written.end()) return true;
  for (int n = 1; n <= kWindowCount; ++n) {
    if (IsOpen(t, n) && EngineFileName(*t.controlBlock[n]) == name) return true;
  }
  return false;
}

// The first free name of NAME.SAV, NAME.S01 ... NAME.S99; empty when all are taken.
std::string SaveNameFor(const WindowTable& t, const std::vector<std::string>& written,
                        const std::string& original) {
  std::string base = BackupName(original);
  base.resize(base.size() - 3);  // "NAME."
  for (int i = 0; i <= kMaxNumberedSaves; ++i) {
    char extension[4];
    std::snprintf(extension, sizeof extension, i == 0 ? "SAV" : "S%02d", i);
    std::string name = base + extension;
    if (!Taken(t, written, name)) return name;
  }
  return {};
}

}  // namespace

std::vector<std::string> EmergencySave(WindowTable& t) {
  std::vector<std::string> written;
  int mappedBefore = t.mappedEmsWindow;
  for (int n = 1; n <= kWindowCount; ++n) {
    if (!IsOpen(t, n) || t.controlBlock[n]->ModifiedFlag == 0) continue;
    // An EMS buffer's text is reachable only while its pages are in the frame.
    if (IsEmsWindow(t, n) && t.mappedEmsWindow != n && !MapEmsBuffer(t, n, false)) continue;
    ControlBlock& cb = *t.controlBlock[n];
    std::string original = EngineFileName(cb);
    if (original.empty()) continue;
    std::string name = SaveNameFor(t, written, original);
    if (name.empty() || !SetEngineFileName(cb, name)) continue;
    uint16_t modified = cb.ModifiedFlag;
    if (EngineSave(t.engine, cb, false) == 0) written.push_back(name);
    SetEngineFileName(cb, original);
    cb.ModifiedFlag = modified;
  }
  if (mappedBefore != 0 && t.mappedEmsWindow != mappedBefore) {
    MapEmsBuffer(t, mappedBefore, false);
  }
  return written;
}

}  // namespace korvan
