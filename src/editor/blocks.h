// The marked block within one buffer: marking its bounds and a word, showing and hiding it,
// copying, moving and deleting it.
#pragma once

#include <cstdint>

#include "editor/edit_run.h"

namespace korvan {

// The block has bytes: its begin lies below its end.
inline bool BlockValid(const EditorState& st) {
  return st.blockBegin < st.blockEnd;
}

// Where copy, move and read put their text: the line is stored with the blanks up to the
// cursor, so a cursor beyond the line's end first gets them in the text.
// Pre: the current line is loaded.
Flow TakeInsertionPoint(EditRun& run, uint16_t& point);

Flow MarkBlockBegin(EditRun& run);
Flow MarkBlockEnd(EditRun& run);
Flow MarkCurrentWord(EditRun& run);
Flow ToggleBlockDisplay(EditRun& run);
Flow CopyBlock(EditRun& run);
Flow MoveBlock(EditRun& run);
Flow DeleteBlock(EditRun& run);

}  // namespace korvan
