// The engine's side of the undo history: the view a step restores, the boundaries between
// steps at each command, the records the text writers make, the Undo and Redo commands, and the
// host's own changes of a text between edit runs. Nothing happens for a buffer without history.
#pragma once

#include <array>
#include <cstdint>

#include "editor/control_block.h"
#include "editor/edit_run.h"
#include "editor/editor_state.h"

namespace korvan {

struct Command;
class UndoHistory;

// At the start and the end of every command the command loop runs.
void UndoCommandStarts(EditRun& run, const Command& command);
void UndoCommandEnds(EditRun& run);
// At the start of an edit run, and at its end once the line is stored.
void UndoRunStarts(EditRun& run);
void UndoRunEnds(EditRun& run);

// The text writers: `oldLength` bytes at `position` (still in the text) become `newLength`
// bytes. Pre: called before the change is made.
void UndoRecordChange(EditRun& run, uint16_t position, uint16_t oldLength, uint16_t newLength);
// The same for bytes that are not where the text has them yet (a replace built aside).
void UndoRecordChange(EditRun& run, uint16_t position, uint16_t oldLength, uint16_t newLength,
                      const uint8_t* oldBytes);
// StoreLine's writing of the loaded line, recorded as one change of the line as the history
// holds it: made before the store, Stored once the line's bytes (its CR included) are in the
// text. The writers record nothing meanwhile.
class UndoLineStore {
 public:
  // Pre: endColumn is the column StoreLine drops the cells from.
  UndoLineStore(EditRun& run, int endColumn);
  ~UndoLineStore();
  UndoLineStore(const UndoLineStore&) = delete;
  UndoLineStore& operator=(const UndoLineStore&) = delete;
  void Stored(uint16_t length);

 private:
  EditRun& run_;
  UndoHistory* history_;
  std::array<uint8_t, kLineCells + 1> old_;  // its first oldLength_ bytes
  uint16_t oldLength_ = 0;
};
// LoadLine: a line was loaded; a line too long for the LineBuffer is split between these two.
void UndoLineLoaded(EditRun& run);
void UndoSplitStarts(EditRun& run);
void UndoSplitEnds(EditRun& run);

Flow UndoCommand(EditRun& run);
Flow RedoCommand(EditRun& run);

// The host's changes of a buffer's text between edit runs (a block brought from another window,
// or taken away to it): a step of their own, which goes on into the next edit run's first
// command when `intoNextCommand`. Pre: the buffer's memory is reachable.
void UndoOpenHostStep(ControlBlock& cb, bool intoNextCommand);
void UndoRecordHostChange(ControlBlock& cb, uint16_t position, uint16_t oldLength,
                          uint16_t newLength);
void UndoCloseHostStep(ControlBlock& cb);

}  // namespace korvan
