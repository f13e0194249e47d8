// The engine's file operations: EngineLoad and EngineSave of a buffer, and the file-name
// expansion they and the block commands share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/control_block.h"

namespace korvan {

class Dos;
class EditorEngine;

// The name with drive and directory added (FullFileName steps 1 to 4): `complete` is false when
// the copy stopped at a blank or one of the characters "+,/;<=>[]| and the double quote.
struct ExpandedName {
  std::string name;
  bool complete = true;
};
ExpandedName ExpandFileName(const Dos& dos, std::string_view name,
                            std::string_view defaultExtension);
// The full path name in upper case.
std::string FullFileName(const Dos& dos, std::string_view name,
                         std::string_view defaultExtension = ".PAS");
// NAME.EXT becomes NAME.BAK, a name without extension gets ".BAK".
std::string BackupName(std::string_view name);

// 0 loaded, 1 the file cannot be opened (the buffer is now empty), 2 larger than TextLimit
// (the text unchanged).
uint8_t EngineLoad(EditorEngine& engine, ControlBlock& cb, std::string_view name);
// 0 written, 1 cannot be created (or the backup cannot be made), 2 writing failed, 3 closing
// failed. The file on disk is replaced only once the new text is written and closed.
uint8_t EngineSave(EditorEngine& engine, ControlBlock& cb, bool makeBackup);

}  // namespace korvan
