// Files named on the command line opened as the start-up windows.
#include "windows/named_windows.h"

#include "editor/control_block.h"
#include "editor/editor_state.h"
#include "editor/full_file_name.h"
#include "platform/dos_names.h"
#include "platform/host_path_names.h"
#include "platform/machine.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"
#include "windows/window_files.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// The name a window holds for the file: as the host path reached it, a name without an
// extension ending in a full stop, which keeps the default extension off (MAKEFILE. is the host's
// Makefile). Nothing when the engine could not hold it whole or it names a directory, with
// `refusal` telling why where the file-name entry and Load say it in their own words.
std::string WindowName(WindowTable& t, const std::string& hostPath, std::string_view& refusal) {
  auto dosName = DosNameOfHostPath(t.machine.dos.Drives(), hostPath);
  if (!dosName) return {};
  std::string name = DosUpper(*dosName);
  if (name.find('.', name.rfind('\\')) == std::string::npos) name += '.';
  if (name.size() >= kFileNameBytes) {
    refusal = "File name too long";
    return {};
  }
  std::string full = FullFileName(t.machine.dos, name, ".PAS");
  if (full != name) return {};
  uint8_t attributes = 0;
  if (t.machine.dos.GetAttributes(full, attributes) == kDosOk &&
      (attributes & kDosDirectory) != 0) {
    return {};  // a directory is no file to edit
  }
  if (TooLarge(t, full, kTextLimit)) {
    refusal = "File too large for the edit buffer";
    return {};
  }
  return full;
}

bool Held(WindowTable& t, const std::string& name) {
  for (int n = 1; n <= kWindowCount; ++n) {
    if (IsOpen(t, n) && t.Window(n).FileName() == name) return true;
  }
  return false;
}

}  // namespace

void OpenNamedWindows(WindowTable& t, const std::vector<std::string>& hostPaths) {
  Ui& ui = t.ui;
  std::string reason, firstLeft;
  int left = 0;
  for (const std::string& path : hostPaths) {
    std::string_view refusal;
    std::string name = WindowName(t, path, refusal);
    if (name.empty()) {
      if (refusal.empty()) {
        ReportAccessError(ui, path);
      } else {
        MessageBoxLines(ui, 2, {refusal, std::string_view(path).substr(0, 76)});
      }
      continue;
    }
    if (Held(t, name)) continue;
    t.givenName = name;
    uint8_t result = OpenWindow(t, 0, kPromptFullScreen, false);
    t.givenName.clear();
    if (result != kOpenFailed) continue;
    if (left++ == 0) {
      reason = ui.messageText[1];
      firstLeft = name;
    }
  }
  if (left == 0) return;
  ClearMessageText(ui);
  ui.messageText[1] = reason;
  ui.messageText[2] = "Not opened: " + firstLeft;
  if (left > 1) ui.messageText[3] = "and " + std::to_string(left - 1) + " more";
  MessageBox(ui, 2);
}

}  // namespace korvan
