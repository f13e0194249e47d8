// Moving text between the edit buffers and the disk: loading a file into a window, the Load,
// Abandon and Clear commands, saving by the windows' save options, writing a buffer to another
// file and the directory listing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/file_name_entry.h"

namespace korvan {

struct ControlBlock;
struct WindowTable;

// Joins the file layer to the table: OpenWindow loads through LoadIntoWindow and CloseWindow
// applies the save option.
void ConnectWindowFiles(WindowTable& t);

// "NONAME." and the next number of the run, as a full path in the current directory, for which
// no file exists yet.
std::string NewNonameName(WindowTable& t);

// Asks for a file (or takes a fresh NONAME name when t.freshName is set, or t.givenName) and
// loads it into
// window n, whose buffer was just created. kOpenDone, kOpenCancelled or kOpenFailed.
uint8_t LoadIntoWindow(WindowTable& t, int n, uint8_t placement);

// File menu "Load" and F3: another file into the current window, with "File already loaded"
// when a window holds it already.
void LoadCommand(WindowTable& t, uint8_t placement);
// A compile error's file into the current window, after its save option, when the file exists
// and fits; false (the window left as it was) otherwise.
bool LoadErrorFile(WindowTable& t, const std::string& name);
// The same file opened in the lowest free window, made current, so that the window the build
// started from keeps its file; false (the current window as it was) when no window is free or
// the file cannot be opened.
bool OpenErrorFileInFreeWindow(WindowTable& t, const std::string& name);
// Ctrl-K Ctrl-Q: the current window gets an empty NONAME buffer; true when the user agreed.
bool AbandonCommand(WindowTable& t);
// File menu "Clear": the current buffer emptied, its name kept; true when the user agreed.
bool ClearCommand(WindowTable& t);

// Before a modified current buffer is given up: saved (Auto), asked about (Prompt) or left
// (Off). Nothing happens while the buffer is unmodified. False when a save was asked for and
// not done (given up after "File save error", or N to writing over a file changed on disk):
// the caller then keeps the buffer.
bool ApplySaveOption(WindowTable& t);
// Writes window n to its file with its backup option, asking "File save error.  Try again?"
// until it is written or the user answers N. True when written.
bool SaveWindow(WindowTable& t, int n);
// ApplySaveOption on every modified window; with `report`, "No files modified." when there is
// none. `failed` gets the windows whose save was asked for and not done (given up after "File
// save error", or an EMS window that could not be mapped).
void SaveAllModified(WindowTable& t, bool report, std::vector<int>* failed = nullptr);
// File menu "Write to": the current buffer written to another file; the window keeps its name.
void WriteToFile(WindowTable& t);
// Whether the file `name` exists and holds more than `textLimit` bytes.
bool TooLarge(WindowTable& t, const std::string& name, uint16_t textLimit);
// Whether the full name of `name` is too long for a buffer's name area.
bool FullNameTooLong(WindowTable& t, std::string_view name);
// The entry of a name for a buffer's file, at `row` with `prompt`: names the buffer cannot hold
// are refused there.
FileNameRequest BufferFileRequest(WindowTable& t, int row, std::string_view prompt);
// Writes the name the engine saves the buffer under; false (nothing changed) when the name does
// not fit the engine's name area.
bool SetEngineFileName(ControlBlock& cb, std::string_view name);

// File menu "Dir": the files matching a mask, for looking only.
void ShowDirectory(WindowTable& t);

}  // namespace korvan
