// The build's messages walked from the editor (Alt-F8 the next, Alt-F7 the previous) and
// chosen from a list (the Compile menu), each shown as the first error is: its file opened,
// the cursor on its place, the message in a box.
#pragma once

namespace korvan {

struct ProgramState;

// direction +1 or -1 from the message last shown.
void StepBuildMessage(ProgramState& program, int direction);
// The list of every message; Enter shows the one chosen, Esc leaves.
void ListBuildMessages(ProgramState& program);
// After a compile: what the status row says at the next editor entry.
void NoteBuildSummary(ProgramState& program);

}  // namespace korvan
