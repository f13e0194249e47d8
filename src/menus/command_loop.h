// The interactive phase: the menu and the editor in turn, and the one place where menu items,
// select keys and the editor's exit codes become actions.
#pragma once

namespace korvan {

struct ProgramState;

// Returns only with PendingAction 1 to 8; quitting ends the program inside it. The first call
// also does the one-time start-up work that needs the settings.
void CommandLoop(ProgramState& program);

}  // namespace korvan
