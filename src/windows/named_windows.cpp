// Files named on the command line opened as the start-up windows.
#include "windows/named_windows.h"

#include "editor/control_block.h"
#include "editor/full_file_name.h"
#include "platform/dos_names.h"
#include "platform/host_path_names.h"
#include "platform/machine.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// The name a window holds for the file: as the host path reached it, a name without an
// extension ending in a full stop, which keeps the default extension off (MAKEFILE. is the host's
// Makefile); nothing when the engine could not hold it whole or it names a directory.
std::string WindowName(WindowTable& t, const std::string& hostPath) {
  auto dosName = DosNameOfHostPath(t.machine.dos.Drives(), hostPath);
  if (!dosName) return {};
  std::string name = DosUpper(*dosName);
  if (name.find('.', name.rfind('\\')) == std::string::npos) name += '.';
  std::string full = FullFileName(t.machine.dos, name, ".PAS");
  if (full != name || full.size() >= kFileNameBytes) return {};
  uint8_t attributes = 0;
  if (t.machine.dos.GetAttributes(full, attributes) == kDosOk &&
      (attributes & kDosDirectory) != 0) {
    return {};  // a directory is no file to edit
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
    std::string name = WindowName(t, path);
    if (name.empty()) {
      ReportAccessError(ui, path);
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
