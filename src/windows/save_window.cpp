// Saving buffers to their files: the save options, the save with its retry, saving every
// modified window and writing a buffer to another file.
#include <cstring>
#include <string>
#include <vector>

#include "editor/control_block.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "editor/full_file_name.h"
#include "platform/machine.h"
#include "ui/file_name_entry.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "ui/ui.h"
#include "windows/ems_buffers.h"
#include "windows/window_files.h"
#include "windows/window_table.h"

namespace korvan {

bool SetEngineFileName(ControlBlock& cb, std::string_view name) {
  if (name.size() >= kFileNameBytes) return false;
  std::memcpy(cb.FileNameRef, name.data(), name.size());
  cb.FileNameRef[name.size()] = 0;
  return true;
}

bool ApplySaveOption(WindowTable& t) {
  int n = t.Current();
  if (!IsOpen(t, n) || t.controlBlock[n]->ModifiedFlag == 0) return true;
  EditWindow w = t.Window(n);
  switch (w.SaveOption()) {
    case kSaveAuto:
      return SaveWindow(t, n);
    case kSavePrompt:
      ClearMessageText(t.ui);
      t.ui.messageText[1] = w.FileName() + " modified.  Save?";
      return !MessageBox(t.ui, 3) || SaveWindow(t, n);
    default:
      return true;
  }
}

namespace {

// Asked before a save writes over a file that another program changed since it was loaded or
// saved here; false keeps the file on disk as it is.
bool WriteOverChangedFile(WindowTable& t, int n) {
  if (!EngineFileChanged(t.engine, *t.controlBlock[n])) return true;
  Ui& ui = t.ui;
  ClearMessageText(ui);
  ui.messageText[1] = EngineFileName(*t.controlBlock[n]);
  ui.messageText[2] = "has been changed on disk since it was loaded or saved.";
  ui.messageText[3] = "Write over it?";
  return MessageBox(ui, 3);
}

}  // namespace

bool SaveWindow(WindowTable& t, int n) {
  if (!IsOpen(t, n)) return false;
  Ui& ui = t.ui;
  for (bool asked = false;;) {
    StatusLineMessage(ui, "Saving " + t.Window(n).FileName(), true);
    // The message stays when the window cannot be mapped: the mapping's box has said why.
    if (IsEmsWindow(t, n) && t.mappedEmsWindow != n && !MapAndMakeCurrent(t, n)) return false;
    if (!asked && !WriteOverChangedFile(t, n)) {
      StatusLineMessage(ui, {}, false);
      return false;
    }
    asked = true;
    if (EngineSave(t.engine, *t.controlBlock[n], t.Window(n).MakeBackup()) == 0) break;
    ClearMessageText(ui);
    ui.messageText[1] = "File save error.  Try again?";
    bool again = MessageBox(ui, 3);
    StatusLineMessage(ui, {}, false);
    if (!again) return false;
  }
  StatusLineMessage(ui, {}, false);
  t.Window(n).SetModified(0);
  // Written to another file (Write to), the window's own file still lacks the changes.
  if (EngineFileName(*t.controlBlock[n]) == t.Window(n).FileName()) ForgetRecovery(t, n);
  return true;
}

void SaveAllModified(WindowTable& t, bool report, std::vector<int>* failed) {
  int remembered = t.Current();
  if (IsLive(t, remembered)) SaveWindowState(t, remembered);
  bool found = false;
  for (int n = 1; n <= kWindowCount; ++n) {
    if (!IsOpen(t, n) || t.controlBlock[n]->ModifiedFlag == 0) continue;
    found = true;
    bool reached = true;
    if (IsEmsWindow(t, n) && t.mappedEmsWindow != n) {
      reached = MapAndMakeCurrent(t, n);
    } else {
      MakeCurrent(t, n);
    }
    bool given = reached ? ApplySaveOption(t) : t.Window(n).SaveOption() == kSaveOff;
    if (!given && failed != nullptr) failed->push_back(n);
  }
  MakeCurrent(t, remembered);
  RemapCurrent(t);
  if (!found && report) {
    ClearMessageText(t.ui);
    t.ui.messageText[1] = "No files modified.";
    MessageBox(t.ui, 2);
  }
}

void WriteToFile(WindowTable& t) {
  Ui& ui = t.ui;
  FileNameRequest request = BufferFileRequest(t, 9, "File to write to: ");
  request.offered = "*.PAS";
  std::string name = FileNameEntry(ui, request);
  if (name.empty()) return;
  int n = t.Current();
  ControlBlock& cb = *t.controlBlock[n];
  if (NameIsCutShort(t.machine.dos, name) ||
      !SetEngineFileName(cb, FullFileName(t.machine.dos, name, ".PAS"))) {
    ReportAccessError(ui, name);
    return;
  }
  // The window's own file has not had these changes, so the buffer stays modified.
  uint16_t modified = cb.ModifiedFlag;
  SaveWindow(t, n);
  SetEngineFileName(cb, t.Window(n).FileName());
  cb.ModifiedFlag = modified;
  t.Window(n).SetModified(modified);
}

}  // namespace korvan
