// Loading files into windows: fresh NONAME names, the load of a newly opened window, and the
// Load, Abandon and Clear commands.
#include "windows/window_files.h"

#include <algorithm>
#include <string>

#include "editor/editor_engine.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "editor/full_file_name.h"
#include "platform/machine.h"
#include "ui/file_name_entry.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"
#include "windows/ems_buffers.h"
#include "windows/recovery.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

constexpr std::string_view kEditPrompt = "File to edit: ";
constexpr std::string_view kDefaultExtension = ".PAS";

std::string FullName(WindowTable& t, std::string_view name) {
  return FullFileName(t.machine.dos, name, kDefaultExtension);
}

// A file that exists but cannot be opened (no handle left, no permission) must not become an
// empty buffer under its name: a save would then replace the file with nothing.
bool ExistsButUnreadable(WindowTable& t, const std::string& name) {
  Dos& dos = t.machine.dos;
  uint8_t attributes = 0;
  if (dos.GetAttributes(name, attributes) != kDosOk || (attributes & kDosDirectory) != 0) {
    return false;
  }
  uint16_t handle = 0;
  if (dos.Open(name, DosOpenMode::kRead, handle) != kDosOk) return true;
  dos.Close(handle);
  return false;
}

// A file the window can take: a new one, or an existing normal file that opens and fits the
// text, under a full name the engine can hold.
bool Loadable(WindowTable& t, const std::string& name, uint16_t textLimit) {
  if (FullNameTooLong(t, name) || NameIsCutShort(t.machine.dos, name) ||
      ExistsButUnreadable(t, name)) {
    return false;
  }
  DosFind find;
  uint16_t error = t.machine.dos.FindFirst(name, 0, find);
  if (error == kDosNoMoreFiles) return true;
  // A UTF-8 file larger on disk than the text may still fit: its text is counted in cells.
  return error == kDosOk &&
         (find.found.size <= textLimit || EngineTextFits(t.engine, name, textLimit));
}

// The current window's buffer loaded from `name` with its positions at 0; a file too large for
// the buffer is refused and the window's previous file loaded again.
void LoadIntoCurrent(WindowTable& t, const std::string& name) {
  int n = t.Current();
  ControlBlock& cb = *t.controlBlock[n];
  EditWindow w = t.Window(n);
  std::string old = w.FileName();
  w.SetFileName(name);
  ForgetRecovery(t, n);
  if (EngineLoad(t.engine, cb, name) == 2) {
    ReportFileTooLarge(t.ui);
    w.SetFileName(old);
    EngineLoad(t.engine, cb, old);
  }
  EngineReset(cb);
  cb.CursorOffset = 0;
  OfferRecovery(t, n);
  SaveWindowState(t, n);
  Redraw(t, true);
}

}  // namespace

bool TooLarge(WindowTable& t, const std::string& name, uint16_t textLimit) {
  DosFind find;
  return t.machine.dos.FindFirst(name, 0, find) == kDosOk && find.found.size > textLimit &&
         !EngineTextFits(t.engine, name, textLimit);
}

bool FullNameTooLong(WindowTable& t, std::string_view name) {
  return FullName(t, name).size() >= kFileNameBytes;
}

FileNameRequest BufferFileRequest(WindowTable& t, int row, std::string_view prompt) {
  FileNameRequest request;
  request.row = row;
  request.prompt = prompt;
  request.title = kFileNameTitle;
  request.tooLong = [&t](std::string_view name) { return FullNameTooLong(t, name); };
  return request;
}

void ConnectWindowFiles(WindowTable& t) {
  t.loadIntoWindow = [&t](int n, uint8_t placement) { return LoadIntoWindow(t, n, placement); };
  t.applySaveOption = [&t] { return ApplySaveOption(t); };
}

std::string NewNonameName(WindowTable& t) {
  for (;;) {
    ++t.nonameCounter;
    std::string name = FullName(t, "NONAME." + std::to_string(t.nonameCounter));
    uint8_t attributes = 0;
    if (t.machine.dos.GetAttributes(name, attributes) != kDosOk) return name;
  }
}

uint8_t LoadIntoWindow(WindowTable& t, int n, uint8_t placement) {
  EditWindow w = t.Window(n);
  ControlBlock& cb = *t.controlBlock[n];
  std::string old = w.FileName();
  std::string name;
  if (t.freshName) {
    name = NewNonameName(t);
  } else if (!t.givenName.empty()) {
    name = t.givenName;
    uint8_t attributes = 0;
    if (t.machine.dos.GetAttributes(name, attributes) != kDosOk) {
      ClearMessageText(t.ui);
      t.ui.messageText[1] = "New file.  Create?";
      if (!MessageBox(t.ui, 3)) return kOpenCancelled;
    }
  } else {
    FileNameRequest request =
        BufferFileRequest(t, t.startingUp ? kPromptFullScreen : placement, kEditPrompt);
    request.offered = old;
    name = FileNameEntry(t.ui, request);
  }
  if (name.empty()) return kOpenCancelled;
  // Reopening the file the window had (a restored setup) keeps its cursor.
  bool sameName = name == old;
  uint16_t keptCursor = w.CursorPos();

  ResetWindowState(t, n);
  ForgetRecovery(t, n);
  w.SetFileName(name);
  if (!Loadable(t, name, cb.TextLimit)) {
    ReportAccessError(t.ui, name);
    w.SetFileName(NewNonameName(t));
  }
  if (EngineLoad(t.engine, cb, w.FileName()) == 2) {
    w.SetFileName(old);
    return kOpenFailed;
  }
  RestoreWindowState(t, n);
  EngineReset(cb);
  if (sameName && w.FileName() == name) cb.CursorOffset = std::min(keptCursor, cb.TextLength);
  OfferRecovery(t, n);
  SaveWindowState(t, n);
  return kOpenDone;
}

void LoadCommand(WindowTable& t, uint8_t placement) {
  Ui& ui = t.ui;
  std::string name = FileNameEntry(ui, BufferFileRequest(t, placement, kEditPrompt));
  if (name.empty()) return;
  std::string full = FullName(t, name);
  if (FullNameTooLong(t, full) || NameIsCutShort(t.machine.dos, name) ||
      ExistsButUnreadable(t, full)) {
    ReportAccessError(ui, name);
    return;
  }
  int holder = FindWindowHolding(t, full);
  if (holder != 0 && holder == t.Current()) {
    ClearMessageText(ui);
    ui.messageText[1] = "File already loaded in the current window.";
    ui.messageText[2] = "Reload without saving?";
    // The answer said the changes go: the save option is not applied.
    if (MessageBox(ui, 3)) LoadIntoCurrent(t, full);
    return;
  }
  if (holder != 0) {
    ClearMessageText(ui);
    ui.messageText[0] = "File already loaded";
    ui.messageText[1] = "A. Switch windows";
    ui.messageText[2] = "B. Load file anyway";
    ui.messageText[3] = "C. Cancel file load";
    int choice = ChoiceBox(ui, 1, true, true);
    if (choice == 1) {
      if (SwitchToWindow(t, holder)) Redraw(t, true);
      return;
    }
    if (choice != 2) return;
  }
  // Refused before the save option is applied, so that an answer of N or the Off option does
  // not drop the changes for a load that cannot be done.
  if (TooLarge(t, full, CurrentControlBlock(t).TextLimit)) {
    ReportFileTooLarge(ui);
    return;
  }
  if (!ApplySaveOption(t)) return;
  LoadIntoCurrent(t, full);
}

bool LoadErrorFile(WindowTable& t, const std::string& name) {
  uint8_t attributes = 0;
  if (t.machine.dos.GetAttributes(name, attributes) != kDosOk ||
      (attributes & kDosDirectory) != 0 || !Loadable(t, name, CurrentControlBlock(t).TextLimit)) {
    return false;
  }
  if (!ApplySaveOption(t)) return false;
  LoadIntoCurrent(t, name);
  return t.Window(t.Current()).FileName() == name;
}

bool OpenErrorFileInFreeWindow(WindowTable& t, const std::string& name) {
  uint8_t attributes = 0;
  if (FirstFreeWindow(t) == 0 || t.machine.dos.GetAttributes(name, attributes) != kDosOk ||
      (attributes & kDosDirectory) != 0 || !Loadable(t, name, CurrentControlBlock(t).TextLimit)) {
    return false;
  }
  const int previous = t.Current();
  t.givenName = name;
  const uint8_t opened = OpenWindow(t, 0, kPromptFullScreen, true);
  t.givenName.clear();
  if (opened == kOpenDone && t.Window(t.Current()).FileName() == name) return true;
  if (opened == kOpenDone) CloseWindowSilently(t, t.Current());
  MakeCurrent(t, previous);
  RemapCurrent(t);
  return false;
}

bool AbandonCommand(WindowTable& t) {
  Ui& ui = t.ui;
  ClearMessageText(ui);
  ui.messageText[1] = "Abandon file?";
  if (CurrentControlBlock(t).ModifiedFlag != 0) ui.messageText[2] = "(changes will not be saved)";
  if (!MessageBox(ui, 3)) return false;
  LoadIntoCurrent(t, NewNonameName(t));
  return true;
}

bool ClearCommand(WindowTable& t) {
  Ui& ui = t.ui;
  ClearMessageText(ui);
  ui.messageText[1] = "Verify clear";
  if (!MessageBox(ui, 3)) return false;
  ControlBlock& cb = CurrentControlBlock(t);
  cb.TextLength = 0;
  cb.TextRef[0] = 0;
  EngineReset(cb);
  cb.CursorOffset = 0;
  // The buffer no longer holds what its file does.
  MarkModified(cb);
  return true;
}

}  // namespace korvan
