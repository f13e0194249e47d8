// Macro files on disk, read whole and written through a file beside the target.
#include "macros/macro_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "macros/macro_file_format.h"
#include "macros/macro_state.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

namespace korvan {
namespace {

// 32768 bytes, which fits the 16-bit counts that Read and Write work with.
constexpr uint16_t kChunk = 0x8000;

// Appends to `bytes`, which may hold part of the file when the result is false.
bool ReadAll(Dos& dos, std::string_view path, std::vector<uint8_t>& bytes) {
  uint16_t handle = 0;
  if (dos.Open(path, DosOpenMode::kRead, handle) != kDosOk) return false;
  bool ok = true;
  for (;;) {
    size_t at = bytes.size();
    bytes.resize(at + kChunk);
    uint16_t done = 0;
    if (dos.Read(handle, bytes.data() + at, kChunk, done) != kDosOk) ok = false;
    bytes.resize(at + done);
    // A short read marks the end: 40000 bytes come as 32768 and 7232. A file of exactly 32768
    // takes a second read that yields 0.
    if (!ok || done < kChunk) break;
  }
  dos.Close(handle);
  return ok;
}

}  // namespace

// The file is read and its signature checked before the old macros are cleared, so an unreadable
// or foreign file leaves them in place.
bool ReadMacroFile(Dos& dos, MacroState& macros, std::string_view path, bool replace) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(dos, path, bytes) || !HasMacroSignature(bytes)) return false;
  if (replace) ClearMacros(macros);
  return AddMacroEntries(std::span(bytes).subspan(kMacroSignatureBytes), macros.table);
}

std::string KeepMacroFileBytes(Dos& dos, std::string_view path) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(dos, path, bytes)) return {};
  for (int i = 0; i <= 99; ++i) {
    char extension[8];
    std::snprintf(extension, sizeof extension, i == 0 ? ".SAV" : ".S%02d", i);
    std::string name = WithExtension(path, extension);
    uint16_t handle = 0;
    uint16_t error = dos.CreateNew(name, 0, handle, path);
    // A taken name moves on from .SAV to .S01 and up to .S99; any other error ends the search.
    if (error == kDosFileExists) continue;
    if (error != kDosOk) return {};
    bool whole = true;
    for (size_t at = 0; whole && at < bytes.size(); at += kChunk) {
      auto count = static_cast<uint16_t>(std::min<size_t>(kChunk, bytes.size() - at));
      uint16_t done = 0;
      // DOS reports success with a smaller count when the disk is full, so the count is compared
      // too.
      whole = dos.Write(handle, bytes.data() + at, count, done) == kDosOk && done == count;
    }
    // Close stands first so that it runs even after a failed write, before the delete.
    whole = dos.Close(handle) == kDosOk && whole;
    if (whole) return name;
    dos.Delete(name);
    return {};
  }
  return {};
}

bool WriteMacroFile(Dos& dos, const MacroTable& table, std::string_view path) {
  if (path.empty()) return false;
  uint16_t error = 0;
  // Only a finished save counts; the error code is dropped.
  return dos.SaveWhole(path, MacroFileBytes(table), false, error) == DosSaveStep::kDone;
}

}  // namespace korvan
