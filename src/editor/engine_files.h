// The engine's file operations: EngineLoad and EngineSave of a buffer, and backup names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/control_block.h"

namespace korvan {

class EditorEngine;

// NAME.EXT becomes NAME.BAK, a name without extension gets ".BAK".
std::string BackupName(std::string_view name);

// 0 loaded, 1 the file cannot be opened (the buffer is now empty), 2 larger than TextLimit
// (the text unchanged).
uint8_t EngineLoad(EditorEngine& engine, ControlBlock& cb, std::string_view name);
// 0 written, 1 cannot be created (or the backup cannot be made), 2 writing failed, 3 closing
// failed. The file on disk is replaced only once the new text is written and closed.
uint8_t EngineSave(EditorEngine& engine, ControlBlock& cb, bool makeBackup);
// Writes the buffer's text as EngineSave does to a file `name` that must not exist yet; the
// buffer's name and modified flag stay. 0 written, 1 cannot be created, 2 writing failed,
// 3 closing failed (a part written is removed), 4 a file or device of that name exists.
uint8_t EngineSaveNew(EditorEngine& engine, const ControlBlock& cb, std::string_view name);

}  // namespace korvan
