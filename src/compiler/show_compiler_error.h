// The compiler's error shown in the editor: its file loaded or switched to, the offending
// character marked and the cursor on it, and the message in a box.
#pragma once

namespace korvan {

struct ProgramState;

// ShowCompilerError for program.errorPosition (consumed); leaves the editor to be entered next
// with the user's own block back.
void ShowCompilerError(ProgramState& program);

}  // namespace korvan
