// One external action: the saves before it, the child run with the program swapped out or in
// the free memory, and its outcome, reported over the child's screen or left for the command
// loop (the compiler's error position).
#pragma once

namespace korvan {

struct ProgramState;

// RunExternal: `tool` is false only for the interactive DOS shell, `compile` true for the
// compiler family. Runs program.commands.execProgram with its tail; sets actionReported.
void RunExternal(ProgramState& program, bool tool, bool compile);

}  // namespace korvan
