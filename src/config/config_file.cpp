// Reading and writing the configuration file through DOS, crash-safe: the old file gives way
// only to a complete new image.
#include "config/config_file.h"

#include <sys/stat.h>

#include <vector>

#include "config/config_image.h"
#include "config/program_name.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// 0 with the first image's worth of bytes of the file, or the DOS error.
uint16_t ReadFileBytes(Dos& dos, const std::string& name, std::vector<uint8_t>& bytes) {
  uint16_t handle = 0;
  uint16_t error = dos.Open(name, DosOpenMode::kRead, handle);
  if (error != 0) return error;
  bytes.assign(so::kImageSize, 0);
  uint16_t done = 0;
  error = dos.Read(handle, bytes.data(), static_cast<uint16_t>(bytes.size()), done);
  dos.Close(handle);
  bytes.resize(done);
  return error;
}

void NotFoundNotice(Ui& ui) {
  ClearMessageText(ui);
  ui.messageText[1] = "The configuration file " + ConfigFileName() + " was not found.";
  ui.messageText[2] = "A new configuration file will be created when you exit the program.";
  ui.messageText[3] = "(This is normal when first using Korvan.)";
  MessageBox(ui, 2);
}

void WriteFailedNotice(Ui& ui, const std::string& reason) {
  ClearMessageText(ui);
  ui.messageText[1] = "The configuration file " + ConfigFileName() + " could not be written:";
  ui.messageText[2] = reason;
  ui.messageText[3] = "The settings were not saved.";
  MessageBox(ui, 2);
}

// Why a new configuration file cannot be made at its name: what is there, when it is no plain
// file.
std::string RefusalReason(const Dos& dos) {
  std::string host;
  bool exists = false;
  struct stat st;
  if (dos.HostPath(ConfigFileName(), host, exists) == kDosOk && exists &&
      lstat(host.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "a directory has its name.";
    if (S_ISFIFO(st.st_mode)) return "a pipe has its name.";
    if (!S_ISREG(st.st_mode)) return "a device or socket has its name.";
  }
  return "the file or its directory is read-only.";
}

// 0, or the DOS error of the step that failed with `reason` saying which. The old file is
// replaced only by a complete new one.
uint16_t WriteImage(Dos& dos, const Settings& settings, std::string& reason) {
  uint16_t error = 0;
  DosSaveStep step = dos.SaveWhole(ConfigFileName(), settings.Bytes(), false, error);
  if (step == DosSaveStep::kCreate && error == kDosAccessDenied) {
    reason = RefusalReason(dos);
  } else if (step != DosSaveStep::kDone) {
    reason = SaveFailureReason(step, error);
  }
  return error;
}

}  // namespace

std::string SaveFailureReason(DosSaveStep step, uint16_t error) {
  switch (step) {
    case DosSaveStep::kDone:
      break;
    case DosSaveStep::kCreate:
      return error == kDosAccessDenied ? "the file or its directory is read-only."
                                       : "no new file can be created beside it.";
    case DosSaveStep::kWrite:
      return error == kDosDiskFull ? "the disk is full." : "writing to the disk failed.";
    case DosSaveStep::kCommit:
      return "the new file could not take the old one's place.";
  }
  return {};
}

std::string ConfigFileFullPath(const Dos& dos) {
  std::string full;
  return dos.FullPath(ConfigFileName(), full) == 0 ? full : ConfigFileName();
}

std::string ConfigTempFileName() {
  return std::string(kProgramName) + ".$CF";
}

bool ReadConfig(Ui& ui) {
  Machine& machine = ui.machine;
  std::vector<uint8_t> bytes;
  uint16_t error = ReadFileBytes(machine.dos, ConfigFileName(), bytes);
  if (error == 2) {
    // An earlier version cut off after the old file went left only the complete new one.
    std::vector<uint8_t> pending;
    if (ReadFileBytes(machine.dos, ConfigTempFileName(), pending) == 0 &&
        pending.size() == static_cast<size_t>(so::kImageSize) &&
        machine.dos.Rename(ConfigTempFileName(), ConfigFileName()) == 0) {
      bytes = std::move(pending);
      error = 0;
    }
  }
  if (error == 0) {
    bool color = AdapterHasColor(machine.config.adapter);
    bool largeRows = machine.MaxRows() > 25;
    if (ReadImage(bytes, color, largeRows, ui.settings).accepted) return true;
  }
  NotFoundNotice(ui);
  return false;
}

bool WriteConfig(Ui& ui, const std::function<void()>& saveWindows) {
  if (saveWindows) saveWindows();
  StatusLineMessage(ui, "Saving " + ConfigFileName(), true);
  std::string reason;
  uint16_t error = WriteImage(ui.machine.dos, ui.settings, reason);
  StatusLineMessage(ui, "", false);
  if (error != 0) WriteFailedNotice(ui, "The write stopped because " + reason);
  return error == 0;
}

bool AutoSaveConfig(Ui& ui, const std::function<void()>& saveWindows) {
  if (!ui.settings.Flag(so::kConfigAutoSave)) return true;
  return WriteConfig(ui, saveWindows);
}

}  // namespace korvan
