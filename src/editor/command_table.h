// The engine's commands by slot: the one place that says which handler each slot runs.
#pragma once

#include "editor/edit_run.h"
#include "editor/key_tables.h"

namespace korvan {

// The handler of a command, or nullptr for a command that does nothing.
CommandHandler CommandFor(int command);

}  // namespace korvan
