// Unsaved work written beside its file, never over any file: when the program is ended from
// outside (the terminal hung up, a SIGTERM), when it fails, and for a buffer that Quit could not
// save.
#pragma once

#include <string>
#include <vector>

namespace korvan {

struct WindowTable;

// Writes window n's buffer to the first of NAME.SAV, NAME.S01 ... NAME.S99 beside its file
// (PROG.PAS gives PROG.SAV) that exists neither on disk (in any case, as a file, directory or
// device) nor as a window's file name; the file is created exclusively, so nothing is ever
// written over. When its own directory cannot take it, the same names are tried in the start
// directory (C:\), and then C:\NONAME.SAV and its numbered names; when nothing on the start
// drive can take it, in the user's home directory and then in a directory of the run's own
// under the temporary directory, where a drive reaches them. An EMS buffer is mapped for
// it and the frame shows what it showed before; the buffer keeps its name and stays modified.
// The full DOS name written, or empty when nothing could be written.
std::string EmergencySaveWindow(WindowTable& t, int n);

// EmergencySaveWindow for every modified buffer, in window order; no box is shown. The names
// written; `unwritten` gets the file names of the buffers that could be written nowhere.
std::vector<std::string> EmergencySave(WindowTable& t,
                                       std::vector<std::string>* unwritten = nullptr);

}  // namespace korvan
