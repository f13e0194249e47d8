// Quit and the buffers whose save failed: none of them is dropped at the end of the program.
#pragma once

#include <vector>

namespace korvan {

struct WindowTable;

// Writes each of the `failed` windows as an emergency save (EmergencySaveWindow) and says in a
// box where its changes went. False when one of them could not be written anywhere: its box says
// that the exit is cancelled, and the buffer stays modified.
bool KeepFailedSaves(WindowTable& t, const std::vector<int>& failed);

}  // namespace korvan
