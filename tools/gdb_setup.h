// How korvan-td starts gdb: in its text-user-interface layout when the terminal can show it,
// stopped at the start of the program, with the function keys of a full-screen debugger.
#pragma once

#include <string>
#include <vector>

namespace korvan::tools {

// The terminal can hold gdb's source and command windows: both ends are terminals, TERM names
// one that is not "dumb", and it has at least 80 columns and 24 rows.
bool TuiUsable(const char* term, bool terminals, int columns, int rows);

// gdb's command line: the TUI layout or plain, the program's directory for its sources, and
// "start", which stops at the main program's first statement.
std::vector<std::string> GdbArguments(bool tui, const std::string& directory,
                                      const std::string& program,
                                      const std::vector<std::string>& programArguments);

// The readline file gdb is given: the user's own (`userFile`, when there is one) included, then
// F7 step, F8 next, F9 continue and Alt-F8 finish. They reach gdb's plain command line; in the
// full-screen layout the terminal's keys are gdb's own (SingleKey mode, C-x s).
std::string DebuggerKeyBindings(const std::string& userFile);

}  // namespace korvan::tools
