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
#include "platform/dos_names.h"
#include "platform/machine.h"

namespace korvan {
namespace {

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

}  // namespace

std::string BackupName(std::string_view name) {
  return WithExtension(name, ".BAK");
}

uint8_t EngineLoad(EditorEngine& engine, ControlBlock& cb, std::string_view name) {
  Dos& dos = engine.machine.dos;
  EditorState& st = StateOf(cb);
  std::string full = FullFileName(dos, name, st.defaultExtension.data());
  // A name that does not fit the name area is not kept cut short: the buffer gets no name, so
  // that a later save cannot write to another file.
  if (full.size() >= kFileNameBytes) full.clear();
  std::memcpy(cb.FileNameRef, full.c_str(), full.size() + 1);
  // The host file is found once, here: every later save of this name writes that file.
  dos.ForgetFile(cb.HostFileId);
  cb.HostFileId = full.empty() ? 0 : dos.IdentifyFile(full);
  auto asNewFile = [&] {
    cb.TextLength = 0;
    cb.TextRef[0] = 0;
    st.fileLineEnds = kDosFile;
    st.fileWithoutEndMark = false;
    return uint8_t{1};
  };
  uint16_t handle = 0;
  if (full.empty() || dos.Open(full, DosOpenMode::kRead, handle) != kDosOk) return asNewFile();
  std::vector<uint8_t> bytes;
  bool read = ReadAll(dos, handle, bytes, cb.TextLimit);
  dos.Close(handle);
  if (!read) return asNewFile();
  if (bytes.size() > cb.TextLimit) return 2;
  // Only an end mark ends the text; a 1Ah with text after it is kept, so that no save drops it.
  const size_t textBytes = LengthBeforeEndMark(bytes);
  const bool withoutEndMark = textBytes == bytes.size();
  bytes.resize(textBytes);
  bool lfOnly = IsLfOnlyText(bytes);
  // Where CR LF pairs end the lines, a lone LF is a character of its line, kept as it is.
  size_t length = bytes.size() + (lfOnly ? CountLoneLfs(bytes) : 0);
  if (length > cb.TextLimit) return 2;
  std::copy(bytes.begin(), bytes.end(), cb.TextRef);
  if (lfOnly) ExpandLoneLfs(cb.TextRef, bytes.size());
  cb.TextLength = static_cast<uint16_t>(length);
  cb.TextRef[cb.TextLength] = 0;
  st.fileLineEnds = lfOnly ? kLfOnlyFile : kDosFile;
  st.fileWithoutEndMark = withoutEndMark;
  return 0;
}

namespace {

// The bytes of the file for the buffer's text: ending as its file ended, in its line ends and
// with the end mark if it had one.
std::vector<uint8_t> BufferFileBytes(const ControlBlock& cb) {
  const EditorState& st = StateOf(cb);
  return FileBytes({cb.TextRef, cb.TextLength}, st.fileLineEnds == kLfOnlyFile,
                   !st.fileWithoutEndMark);
}

}  // namespace

uint8_t EngineSave(EditorEngine& engine, ControlBlock& cb, bool makeBackup) {
  Dos& dos = engine.machine.dos;
  std::string name = EngineFileName(cb);
  std::vector<uint8_t> bytes = BufferFileBytes(cb);
  if (name.empty()) return 1;
  // Another name than the one identified (a write to another file) is looked up now.
  uint32_t id = cb.HostFileId;
  bool own = id != 0 && dos.IdentifiedName(id) == name;
  if (!own) id = dos.IdentifyFile(name);
  uint16_t error = 0;
  DosSaveStep step = dos.SaveWhole(id, bytes, makeBackup, error);
  if (!own) dos.ForgetFile(id);
  if (step != DosSaveStep::kDone) return static_cast<uint8_t>(step);
  cb.ModifiedFlag = 0;
  return 0;
}

bool EngineFileChanged(EditorEngine& engine, const ControlBlock& cb) {
  Dos& dos = engine.machine.dos;
  return cb.HostFileId != 0 && dos.IdentifiedName(cb.HostFileId) == EngineFileName(cb) &&
         dos.ChangedOnDisk(cb.HostFileId);
}

uint8_t EngineSaveNew(EditorEngine& engine, const ControlBlock& cb, std::string_view name) {
  Dos& dos = engine.machine.dos;
  uint16_t handle = 0;
  // A copy of the buffer's file is as private as the file.
  if (uint16_t err = dos.CreateNew(name, 0, handle, EngineFileName(cb))) {
    return err == kDosFileExists ? 4 : 1;
  }
  std::vector<uint8_t> bytes = BufferFileBytes(cb);
  std::span<const uint8_t> rest(bytes);
  while (!rest.empty()) {
    auto count = static_cast<uint16_t>(std::min<size_t>(rest.size(), 0x8000));
    uint16_t done = 0;
    if (dos.Write(handle, rest.data(), count, done) != kDosOk || done != count) {
      dos.Close(handle);
      dos.Delete(name);
      return 2;
    }
    rest = rest.subspan(count);
  }
  if (dos.Close(handle) != kDosOk) {
    dos.Delete(name);
    return 3;
  }
  return 0;
}

}  // namespace korvan
