// The find and replace commands: their prompts, the search over the text or the marked block
// with its options and repeat count, and the question before each replacement.
#pragma once

#include "editor/edit_run.h"

namespace korvan {

Flow FindTextCommand(EditRun& run);
Flow ReplaceTextCommand(EditRun& run);
// The last search again, with the options it had.
Flow FindNextOccurrence(EditRun& run);

}  // namespace korvan
