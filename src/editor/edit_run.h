// What one edit run works on: the machine, the shared key tables, the buffer's ControlBlock
// and the state inside its buffer memory. Made by EngineEdit and handed to every command.
#pragma once

#include <cstdint>

#include "editor/control_block.h"
#include "editor/editor_state.h"
#include "platform/video_memory.h"

namespace korvan {

class Machine;
struct KeyTables;

// How a command ends: it carried on, it failed and was abandoned after its message, or a
// HostKeyList sequence or the done command ended the edit run.
enum class Flow : uint8_t { kContinue, kAbandon, kEndRun };

struct EditRun {
  Machine& machine;
  const KeyTables& keys;
  ControlBlock& cb;
  EditorState& st;
  uint8_t* text;
  uint16_t exitCode = 0;                   // when a command ended the run
  CursorShape hostCursor = kHiddenCursor;  // the host's shape, put back when the run ends
};

// A command of the command table.
using CommandHandler = Flow (*)(EditRun& run);

// The marked block is shown, and the block commands act on it.
inline bool BlockShown(const EditRun& run) {
  return (run.cb.ModeFlags & kBlockShownMode) != 0;
}

// Commands that may change the text say so when they start, whether or not they change it;
// the lines they touch are then stored as edited.
inline void SetModified(EditRun& run) {
  MarkModified(run.cb);
  run.st.commandEdits = true;
  run.st.lineEdited = true;
}

}  // namespace korvan
