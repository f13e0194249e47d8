// The engine's file operations: EngineLoad and EngineSave of a buffer, and backup names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/control_block.h"

namespace korvan {

class EditorEngine;

// NAME.EXT becomes NAME.BAK, a name without extension gets ".BAK".
std::string BackupName(std::string_view name);

// 0 loaded, 1 the file cannot be opened (the buffer is now empty), 2 larger than TextLimit
// (the text unchanged).
// A UTF-8 file whose characters all have code page 437 cells is decoded, and is measured by its
// cells; a new file, and one of ASCII only, takes the host's encoding.
uint8_t EngineLoad(EditorEngine& engine, ControlBlock& cb, std::string_view name);
// Whether EngineLoad would take the file's text into a buffer of `textLimit` (a missing file
// fits).
bool EngineTextFits(EditorEngine& engine, const std::string& fullName, uint16_t textLimit);
// 0 written, 1 the new file cannot be made (also: a read-only file, a directory or a device
// at the name, a read-only directory), 2 writing failed or was short, 3 the new file could not
// be flushed or put in place of the old one (or the backup made). The file written is the one
// the name led to at EngineLoad; the old text or the new is whole on disk at every moment.
uint8_t EngineSave(EditorEngine& engine, ControlBlock& cb, bool makeBackup);
// How a buffer's file is written: with LF alone for CR LF, with the end mark 1Ah, in its
// encoding (kCp437Text, kUtf8Text, kUtf8BytesText) and with a byte order mark before UTF-8.
struct FileKind {
  bool lfOnly = false;
  bool endMark = true;
  uint8_t encoding = 0;
  bool bom = false;
};
FileKind EngineFileKind(const ControlBlock& cb);
// File bytes for a text of cells: in the kind's encoding and line ends, with its byte order
// mark and end mark.
std::vector<uint8_t> FileBytesOf(std::span<const uint8_t> text, FileKind kind);
// The bytes EngineSave would write now, the line being edited in a run included; the run is
// left as it is.
std::vector<uint8_t> EngineFileBytes(const EditorEngine& engine, const ControlBlock& cb);
// File bytes as the buffer's text, read as a load reads them (each lone LF a line end), for a
// file of that kind; the buffer's name and host file stay. 0, or 2 when they do not fit TextLimit
// (the text unchanged).
uint8_t EngineLoadBytes(ControlBlock& cb, std::span<const uint8_t> bytes, FileKind kind);

// True when the buffer's file was changed on disk since it was loaded or last saved.
bool EngineFileChanged(EditorEngine& engine, const ControlBlock& cb);
// Writes the buffer's text as EngineSave does to a file `name` that must not exist yet, with the
// permissions of the buffer's file where it is on disk; the buffer's name and modified flag stay. 0
// written, 1 cannot be created, 2 writing failed, 3 closing failed (a part written is removed), 4 a
// file or device of that name exists.
uint8_t EngineSaveNew(EditorEngine& engine, const ControlBlock& cb, std::string_view name);

}  // namespace korvan
