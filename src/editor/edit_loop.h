// An edit run: its start (the extra CR and sentinel, the window, the cursor at CursorOffset),
// the command loop, and its end (the text and offsets handed back to the host).
#pragma once

#include <cstdint>
#include <vector>

#include "editor/control_block.h"

namespace korvan {

class EditorEngine;

// Runs one edit run on the buffer and returns its EditorExitCode.
uint16_t RunEditRun(EditorEngine& engine, ControlBlock& cb);

// While an edit run is in progress (the program is being stopped from inside it): the line
// being edited and the text length go back into the run's buffer and ControlBlock, as at the
// end of a run, with nothing shown. The line stays as last stored when the buffer has no room
// for it. Nothing when no run is in progress.
void HandBackRunText(EditorEngine& engine);

// The buffer's text as HandBackRunText would leave it, leaving the run as it is; between runs,
// the text as it stands.
std::vector<uint8_t> TextWithRunLine(const EditorEngine& engine, const ControlBlock& cb);

}  // namespace korvan
