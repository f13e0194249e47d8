// F7 and F8: the marked block of any window, EMS windows included, copied or moved to the
// cursor of the current window.
#pragma once

#include <string>

#include "windows/mode_word_pass_marker.h"

namespace korvan {

struct WindowTable;

// Asks which window's block to take (" File to copy from " or " File to move from "). The
// current window's own block is left to the engine: its copy or move keys go to `queuedKeys`.
void BlockTransferCommand(WindowTable& t, bool move, ModeWordPassMarker& marker,
                          std::string& queuedKeys);

// Inserts the source window's block at the current window's cursor, as the current window's
// marked block. False (after its message) when it does not fit or a buffer cannot be reached.
bool CopyBlockFromWindow(WindowTable& t, int source, ModeWordPassMarker& marker);
// The copy, then the block taken out of the source window.
void MoveBlockFromWindow(WindowTable& t, int source, ModeWordPassMarker& marker);

}  // namespace korvan
