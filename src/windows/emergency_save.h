// Unsaved work when the program is ended from outside (the terminal hung up, a SIGTERM): every
// modified buffer is written beside its file, never over it.
#pragma once

#include <string>
#include <vector>

namespace korvan {

struct WindowTable;

// Writes each modified buffer, in window order, to its file name with the extension SAV (PROG.PAS
// to PROG.SAV; NAME.S01 to NAME.S99 where that name is the buffer's own file, another window's
// file or written already). EMS windows are mapped first; no box is shown. The buffers keep their
// names and stay modified. The full DOS names written.
std::vector<std::string> EmergencySave(WindowTable& t);

}  // namespace korvan
