// Typing and the commands that insert and delete text a character or a line at a time, the tab
// in its two modes, undo of the current line and the mode switches.
#pragma once

#include <cstdint>

#include "editor/edit_run.h"

namespace korvan {

// Puts a character at the cursor in insert or overtype mode.
Flow TypeCharacter(EditRun& run, uint8_t ch);
// A character typed or pasted, as its buffer's file takes it: a cell, or, in a UTF-8 file of
// bytes, the character's UTF-8 bytes.
Flow TypeKeyCharacter(EditRun& run, uint8_t ch);
// The same for a character code page 437 lacks (the state's typedCodePoint): its UTF-8 bytes,
// or, in a buffer of cells or played from a macro without its character, refused with a word
// on the status row.
Flow TypeWideCharacter(EditRun& run);

Flow NewLine(EditRun& run);
Flow InsertLine(EditRun& run);
Flow Tab(EditRun& run);
Flow InsertControlChar(EditRun& run);
Flow DeleteCharacter(EditRun& run);
Flow DeleteLeftCharacter(EditRun& run);
Flow DeleteWordRight(EditRun& run);
Flow DeleteToEndOfLine(EditRun& run);
Flow DeleteLine(EditRun& run);
Flow UndoLineChanges(EditRun& run);
Flow ToggleInsert(EditRun& run);
Flow ToggleAutoIndent(EditRun& run);
Flow ToggleFixedTabs(EditRun& run);

}  // namespace korvan
