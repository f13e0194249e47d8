// A cell of a libvterm screen read back as a video memory cell: its character in code page 437,
// its colours as a PC attribute.
#pragma once

#include <vterm.h>

#include "platform/video_memory.h"

namespace korvan {

// The cell at `pos` (0-based); the terminal's own colours read as light grey on black.
Cell EmulatedCell(const VTermScreen* screen, VTermPos pos);

}  // namespace korvan
