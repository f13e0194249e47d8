// The block and the world outside the buffer: a file read in at the cursor as the new block,
// the block written to a file, the block (or the whole text) sent to the printer.
#pragma once

#include "editor/edit_run.h"

namespace korvan {

Flow ReadBlockFromFile(EditRun& run);
Flow WriteBlockToFile(EditRun& run);
Flow PrintMarkedBlock(EditRun& run);

}  // namespace korvan
