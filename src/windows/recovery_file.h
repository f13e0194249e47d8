// The recovery file's format: a signature line, a header of "key value" lines naming the buffer's
// file and the process that wrote it, the text as it would be saved, and a CRC-32 of all before
// it, so a file cut short or damaged is told from a whole one and never loaded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/engine_files.h"
#include "platform/dos.h"
#include "platform/recovery_store.h"

namespace korvan {

struct RecoveryRecord {
  std::string dosName;   // the buffer's full DOS name
  DosHostFile file;      // where its file is and what was there when it was loaded or saved
  bool unnamed = false;  // a NONAME buffer, offered at start-up
  FileKind kind;
  ProcessIdentity writer;
  int64_t writtenAt = 0;  // seconds since 1970
  std::vector<uint8_t> text;
};

enum class RecoveryDecode {
  kWhole,
  kForeign,  // not a recovery file: no signature
  kDamaged,  // the signature and then something wrong; what the header gave is kept
};

std::vector<uint8_t> EncodeRecovery(const RecoveryRecord& record);
RecoveryDecode DecodeRecovery(std::span<const uint8_t> bytes, RecoveryRecord& record);

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace korvan
