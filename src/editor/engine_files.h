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
// 0 written, 1 the new file cannot be made (also: a read-only file, a directory or a device
// at the name, a read-only directory), 2 writing failed or was short, 3 the new file could not
// be flushed or put in place of the old one (or the backup made). The file written is the one
// the name led to at EngineLoad; the old text or the new is whole on disk at every moment.
uint8_t EngineSave(EditorEngine& engine, ControlBlock& cb, bool makeBackup);
// True when the buffer's file was changed on disk since it was loaded or last saved.
bool EngineFileChanged(EditorEngine& engine, const ControlBlock& cb);
// Writes the buffer's text as EngineSave does to a file `name` that must not exist yet, with the
// permissions of the buffer's file where it is on disk; the buffer's name and modified flag stay. 0
// written, 1 cannot be created, 2 writing failed, 3 closing failed (a part written is removed), 4 a
// file or device of that name exists.
uint8_t EngineSaveNew(EditorEngine& engine, const ControlBlock& cb, std::string_view name);

}  // namespace korvan
