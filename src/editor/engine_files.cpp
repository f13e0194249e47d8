// Loading and saving a buffer's file through DOS, with Linux line ends kept as they were.
#include "editor/engine_files.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "editor/edit_loop.h"
#include "editor/editor_engine.h"
#include "editor/editor_state.h"
#include "editor/engine_interface.h"
#include "editor/full_file_name.h"
#include "editor/line_ends.h"
#include "editor/text_encoding.h"
#include "editor/undo_history.h"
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

namespace {

// A file's text as the engine holds it, and what the file was.
struct FileText {
  std::vector<uint8_t> text;
  uint8_t lineEnds = kDosFile;
  bool withoutEndMark = false;
  uint8_t encoding = kCp437Text;
  bool bom = false;
};

// The encoding a file of this kind is kept in; a byte order mark says UTF-8 whatever the host.
uint8_t EncodingOf(TextKind kind, bool bom, bool utf8Host) {
  switch (kind) {
    case TextKind::kAscii:
      return bom || utf8Host ? kUtf8Text : kCp437Text;
    case TextKind::kUtf8Cells:
      return kUtf8Text;
    case TextKind::kUtf8Outside:
      return kUtf8BytesText;
    case TextKind::kNotUtf8:
      break;
  }
  return kCp437Text;
}

// 0 read, 1 the file cannot be opened or read, 2 its text is larger than `textLimit`.
uint8_t ReadFileText(EditorEngine& engine, const std::string& full, uint16_t textLimit,
                     FileText& file) {
  Dos& dos = engine.machine.dos;
  uint16_t handle = 0;
  if (full.empty() || dos.Open(full, DosOpenMode::kRead, handle) != kDosOk) return 1;
  std::vector<uint8_t>& bytes = file.text;
  // The limit counts cells: a UTF-8 file may take up to three bytes for each.
  const size_t byteLimit = 3 * size_t{textLimit} + sizeof kUtf8Bom;
  bool read = ReadAll(dos, handle, bytes, byteLimit);
  dos.Close(handle);
  if (!read) return 1;
  if (bytes.size() > byteLimit) return 2;
  const size_t fileBytes = bytes.size();
  // Only an end mark ends the text; a 1Ah with text after it is kept, so that no save drops it.
  const size_t textBytes = LengthBeforeEndMark(bytes);
  file.withoutEndMark = textBytes == bytes.size();
  bytes.resize(textBytes);
  const bool bom = StartsWithUtf8Bom(bytes);
  std::span<const uint8_t> body(bytes);
  if (bom) body = body.subspan(sizeof kUtf8Bom);
  file.encoding = EncodingOf(KindOfText(body), bom, engine.utf8Host);
  if (file.encoding == kUtf8Text) {
    file.bom = bom;
    if (bom) bytes.erase(bytes.begin(), bytes.begin() + sizeof kUtf8Bom);
    bytes.resize(DecodeUtf8Cells(bytes.data(), bytes.size()));
  }
  // A file of bytes is measured as it lies on disk, a decoded one by its cells.
  if ((file.encoding == kUtf8Text ? bytes.size() : fileBytes) > textLimit) return 2;
  const bool lfOnly = IsLfOnlyText(bytes);
  file.lineEnds = lfOnly ? kLfOnlyFile : kDosFile;
  // Where CR LF pairs end the lines, a lone LF is a character of its line, kept as it is.
  if (!lfOnly) return 0;
  const size_t length = bytes.size() + CountLoneLfs(bytes);
  if (length > textLimit) return 2;
  const size_t before = bytes.size();
  bytes.resize(length);
  ExpandLoneLfs(bytes.data(), before);
  return 0;
}

}  // namespace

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
  FileText file;
  uint8_t result = ReadFileText(engine, full, cb.TextLimit, file);
  if (result == 2) return 2;
  if (result == 1) {
    // A new file follows the host.
    file = {};
    file.lineEnds = engine.dosNewFiles ? kDosFile : kLfOnlyFile;
    file.withoutEndMark = !engine.dosNewFiles;
    file.encoding = engine.utf8Host ? kUtf8Text : kCp437Text;
  }
  std::copy(file.text.begin(), file.text.end(), cb.TextRef);
  cb.TextLength = static_cast<uint16_t>(file.text.size());
  cb.TextRef[cb.TextLength] = 0;
  st.fileLineEnds = file.lineEnds;
  st.fileWithoutEndMark = file.withoutEndMark;
  st.fileEncoding = file.encoding;
  st.fileBom = file.bom;
  st.encodingNoticeDue = file.encoding == kUtf8BytesText;
  return result;
}

bool EngineTextFits(EditorEngine& engine, const std::string& fullName, uint16_t textLimit) {
  FileText file;
  return ReadFileText(engine, fullName, textLimit, file) != 2;
}

uint8_t EngineLoadBytes(ControlBlock& cb, std::span<const uint8_t> bytes, FileKind kind) {
  std::vector<uint8_t> text(bytes.begin(), bytes.begin() + LengthBeforeEndMark(bytes));
  if (kind.encoding == kUtf8Text) {
    if (kind.bom && StartsWithUtf8Bom(text)) {
      text.erase(text.begin(), text.begin() + sizeof kUtf8Bom);
    }
    text.resize(DecodeUtf8Cells(text.data(), text.size()));
  }
  // Where CR LF pairs end the lines, a lone LF is a character of its line, kept as it is.
  const size_t length = text.size() + (kind.lfOnly ? CountLoneLfs(text) : 0);
  if (length > cb.TextLimit) return 2;
  std::copy(text.begin(), text.end(), cb.TextRef);
  if (kind.lfOnly) ExpandLoneLfs(cb.TextRef, text.size());
  cb.TextLength = static_cast<uint16_t>(length);
  cb.TextRef[cb.TextLength] = 0;
  EditorState& st = StateOf(cb);
  st.fileLineEnds = kind.lfOnly ? kLfOnlyFile : kDosFile;
  st.fileWithoutEndMark = !kind.endMark;
  st.fileEncoding = kind.encoding;
  st.fileBom = kind.bom;
  return 0;
}

FileKind EngineFileKind(const ControlBlock& cb) {
  const EditorState& st = StateOf(cb);
  return {st.fileLineEnds == kLfOnlyFile, !st.fileWithoutEndMark, st.fileEncoding, st.fileBom};
}

namespace {

std::vector<uint8_t> BufferFileBytes(const ControlBlock& cb) {
  return FileBytesOf(std::span<const uint8_t>(cb.TextRef, cb.TextLength), EngineFileKind(cb));
}

}  // namespace

std::vector<uint8_t> FileBytesOf(std::span<const uint8_t> text, FileKind kind) {
  std::vector<uint8_t> encoded;
  if (kind.encoding == kUtf8Text) {
    encoded = EncodeUtf8Cells(text);
    if (kind.bom) encoded.insert(encoded.begin(), std::begin(kUtf8Bom), std::end(kUtf8Bom));
    text = encoded;
  }
  return FileBytes(text, kind.lfOnly, kind.endMark);
}

std::vector<uint8_t> EngineFileBytes(const EditorEngine& engine, const ControlBlock& cb) {
  return FileBytesOf(TextWithRunLine(engine, cb), EngineFileKind(cb));
}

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
  if (cb.UndoRef != nullptr) cb.UndoRef->MarkSaved();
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
