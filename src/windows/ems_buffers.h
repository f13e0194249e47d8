// Edit buffers in expanded memory: four 16 KB pages per window, all seen through the one page
// frame, so only the mapped EMS window's text and engine state are reachable.
#pragma once

namespace korvan {

struct WindowTable;

inline constexpr int kEmsBufferPages = 4;

// Four pages for window n, mapped at once (no messages); false when the driver has none.
bool AllocateEmsBuffer(WindowTable& t, int n);
// Maps n's pages into the frame; MappedEmsWindow := n when all four map. With `report`, a
// failure shows "EMS error" (with " accessing file" and the window's FileName for 1 to 21).
bool MapEmsBuffer(WindowTable& t, int n, bool report);
// Saves the state of the window mapped so far (while it is open), maps n with reporting,
// makes n current and restores its state.
bool MapAndMakeCurrent(WindowTable& t, int n);
// Maps the current window again when it is an EMS window whose pages are not in the frame.
bool RemapCurrent(WindowTable& t);
// Gives n's pages back; false when the driver refuses.
bool ReleaseEmsBuffer(WindowTable& t, int n);
// The exit step: every handle still held is given back.
void ReleaseAllEmsBuffers(WindowTable& t);
// Registers ReleaseAllEmsBuffers as an exit step.
void RegisterEmsRelease(WindowTable& t);

// The Options item "Reserve EMS for swap": toggles ReserveEmsForSwap when the EMS beside the
// open buffers leaves room for a swap, otherwise says why not. True when it was toggled (the
// menu label is to be refreshed).
bool ReserveEmsForSwapCommand(WindowTable& t);

}  // namespace korvan
