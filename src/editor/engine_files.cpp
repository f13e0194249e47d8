// Loading and saving a buffer's file through DOS, with Linux line ends kept as they were.
#include "editor/engine_files.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "editor/editor_engine.h"
#include "editor/editor_state.h"
#include "editor/engine_interface.h"
#include "editor/full_file_name.h"
#include "editor/line_ends.h"
#include "platform/machine.h"

namespace korvan {
namespace {

constexpr size_t kEndMarkWindow = 512;
// Reads the whole of an open file; false on a read error.
bool ReadAll(Dos& dos, uint16_t handle, std::vector<uint8_t>& bytes, size_t limit) {
  uint8_t chunk[16384];
  for (;;) {
    uint16_t done = 0;
    if (dos.Read(handle, chunk, sizeof chunk, done) != kDosOk) return false;
    bytes.insert(bytes.end(), chunk, chunk + done);
    if (done < sizeof chunk || bytes.size() > limit) return true;
  }
}

// Writes all bytes; false when DOS reports an error or writes fewer.
bool WriteAll(Dos& dos, uint16_t handle, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    auto count = static_cast<uint16_t>(std::min<size_t>(bytes.size(), 0x8000));
    uint16_t done = 0;
    if (dos.Write(handle, bytes.data(), count, done) != kDosOk || done != count) return false;
    bytes = bytes.subspan(count);
  }
  return true;
}

// The name of the new file written beside the target: NAME.$$$.
std::string TemporaryName(std::string_view name) {
  size_t cut = name.find_last_of(".\\:");
  std::string base(name);
  if (cut != std::string_view::npos && name[cut] == '.') base.resize(cut);
  return base + ".$$$";
}

bool Exists(Dos& dos, const std::string& name) {
  uint8_t attributes = 0;
  return dos.GetAttributes(name, attributes) == kDosOk;
}

}  // namespace

std::string BackupName(std::string_view name) {
  size_t cut = name.find_last_of(".\\:");
  if (cut != std::string_view::npos && name[cut] == '.') {
    return std::string(name.substr(0, cut + 1)) + "BAK";
  }
  return std::string(name) + ".BAK";
}

uint8_t EngineLoad(EditorEngine& engine, ControlBlock& cb, std::string_view name) {
  Dos& dos = engine.machine.dos;
  EditorState& st = StateOf(cb);
  std::string full = FullFileName(dos, name, st.defaultExtension.data());
  // A name that does not fit the name area is not kept cut short: the buffer gets no name, so
  // that a later save cannot write to another file.
  if (full.size() >= kFileNameBytes) full.clear();
  std::memcpy(cb.FileNameRef, full.c_str(), full.size() + 1);
  uint16_t handle = 0;
  if (full.empty() || dos.Open(full, DosOpenMode::kRead, handle) != kDosOk) {
    cb.TextLength = 0;
    cb.TextRef[0] = 0;
    st.fileLineEnds = kDosFile;
    return 1;
  }
  std::vector<uint8_t> bytes;
  bool read = ReadAll(dos, handle, bytes, cb.TextLimit);
  dos.Close(handle);
  if (!read) {
    cb.TextLength = 0;
    cb.TextRef[0] = 0;
    return 1;
  }
  if (bytes.size() > cb.TextLimit) return 2;
  size_t from = bytes.size() > kEndMarkWindow ? bytes.size() - kEndMarkWindow : 0;
  auto mark = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), kEndOfFile);
  bytes.erase(mark, bytes.end());
  bool lfOnly = IsLfOnlyText(bytes);
  size_t length = bytes.size() + CountLoneLfs(bytes);
  if (length > cb.TextLimit) return 2;
  std::copy(bytes.begin(), bytes.end(), cb.TextRef);
  ExpandLoneLfs(cb.TextRef, bytes.size());
  cb.TextLength = static_cast<uint16_t>(length);
  cb.TextRef[cb.TextLength] = 0;
  st.fileLineEnds = lfOnly ? kLfOnlyFile : kDosFile;
  return 0;
}

namespace {

// The bytes of the file for the buffer's text, in the line ends its file had.
std::vector<uint8_t> FileBytes(const ControlBlock& cb) {
  const EditorState& st = StateOf(cb);
  std::span<const uint8_t> text(cb.TextRef, cb.TextLength);
  std::vector<uint8_t> bytes;
  if (st.fileLineEnds == kLfOnlyFile) {
    // A CR at the very end is a lone one from the file, not half of a line end.
    bool lastCr = !text.empty() && text.back() == kCR;
    bytes = ToLfOnly(lastCr ? text.first(text.size() - 1) : text);
    if (lastCr) bytes.push_back(kCR);
  } else {
    bytes.assign(text.begin(), text.end());
    bytes.push_back(kEndOfFile);
  }
  return bytes;
}

// Writes the bytes to the file just created and closes it: 0, or 2 writing failed, 3 closing
// failed, with the file removed.
uint8_t WriteAndClose(Dos& dos, uint16_t handle, std::string_view name,
                      std::span<const uint8_t> bytes) {
  if (!WriteAll(dos, handle, bytes)) {
    dos.Close(handle);
    dos.Delete(name);
    return 2;
  }
  if (dos.Close(handle) != kDosOk) {
    dos.Delete(name);
    return 3;
  }
  return 0;
}

}  // namespace

uint8_t EngineSave(EditorEngine& engine, ControlBlock& cb, bool makeBackup) {
  Dos& dos = engine.machine.dos;
  std::string name = EngineFileName(cb);
  std::string temporary = TemporaryName(name);
  std::vector<uint8_t> bytes = FileBytes(cb);
  uint16_t handle = 0;
  if (name.empty() || dos.Create(temporary, 0, handle) != kDosOk) return 1;
  if (uint8_t result = WriteAndClose(dos, handle, temporary, bytes)) return result;
  bool backedUp = false;
  if (makeBackup && Exists(dos, name)) {
    std::string backup = BackupName(name);
    if ((Exists(dos, backup) && dos.Delete(backup) != kDosOk) ||
        dos.Rename(name, backup) != kDosOk) {
      dos.Delete(temporary);
      return 1;
    }
    backedUp = true;
    dos.CopyPermissions(backup, temporary);
  }
  if (dos.Replace(temporary, name) != kDosOk) {
    if (backedUp) dos.Rename(BackupName(name), name);
    dos.Delete(temporary);
    return 1;
  }
  cb.ModifiedFlag = 0;
  return 0;
}

uint8_t EngineSaveNew(EditorEngine& engine, const ControlBlock& cb, std::string_view name) {
  Dos& dos = engine.machine.dos;
  uint16_t handle = 0;
  if (uint16_t err = dos.CreateNew(name, 0, handle)) return err == kDosFileExists ? 4 : 1;
  return WriteAndClose(dos, handle, name, FileBytes(cb));
}

}  // namespace korvan
