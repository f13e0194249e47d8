// The screen the program shows until its command loop is built: a frame, the last key read, and
// Alt-X to end.
#pragma once

#include "frame/program_state.h"

namespace korvan {

// Returns when the user presses Alt-X.
void RunInterimScreen(ProgramState& program);

}  // namespace korvan
