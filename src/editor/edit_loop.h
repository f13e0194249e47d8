// An edit run: its start (the extra CR and sentinel, the window, the cursor at CursorOffset),
// the command loop, and its end (the text and offsets handed back to the host).
#pragma once

#include <cstdint>

#include "editor/control_block.h"

namespace korvan {

class EditorEngine;

// Runs one edit run on the buffer and returns its EditorExitCode.
uint16_t RunEditRun(EditorEngine& engine, ControlBlock& cb);

}  // namespace korvan
