// What the program runs until its command loop is built: the editor engine on one window,
// editing NONAME.PAS in the current directory; F2 saves, Alt-X or Ctrl-K D ends.
#pragma once

#include "frame/program_state.h"

namespace korvan {

// Returns when the user ends the edit with Alt-X or the done command.
void RunInterimScreen(ProgramState& program);

}  // namespace korvan
