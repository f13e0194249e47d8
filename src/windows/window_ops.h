// The window operations: open, close, switch, the Window menu's commands and the F4/F5/F6
// keys, and the opening of the start-up windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

struct WindowTable;

// Opens window n (0 or above 21: the lowest free one) with a conventional buffer, else in EMS,
// and loads a file into it through loadIntoWindow. kOpenDone, kOpenCancelled or kOpenFailed
// ("All windows are open", "Not enough memory to allocate the edit buffer"; shown unless
// starting up). Pre: t.loadIntoWindow is set.
uint8_t OpenWindow(WindowTable& t, int n, uint8_t placement, bool makeCurrent);
// Closes window n, applying its save option and choosing the next current window; false when
// it is the last buffer, its save was asked for and not done (the window stays open and
// current), or its EMS pages could not be given back.
bool CloseWindow(WindowTable& t, int n);
// Closes n without saving, counting or messages; the caller restores the current window.
bool CloseWindowSilently(WindowTable& t, int n);
// False only when an EMS mapping failed. The window gone to is shown, even when it was hidden.
bool SwitchToWindow(WindowTable& t, int n);
// The lowest open window whose FileName is the full name of `name`, or 0.
int FindWindowHolding(WindowTable& t, std::string_view name);
bool SwitchToWindowHolding(WindowTable& t, std::string_view name);

// Window menu and editor keys. `fromMenu`: the screen is redrawn afterwards.
void OpenCommand(WindowTable& t, uint8_t placement, bool fromMenu);
void CloseCommand(WindowTable& t);
void PickCommand(WindowTable& t);
// False when the switch failed (the screen is then left as it was).
bool NextCommand(WindowTable& t, bool fromMenu);
bool BackCommand(WindowTable& t, bool fromMenu);
void ZoomCommand(WindowTable& t, bool fromMenu);
void HideCommand(WindowTable& t);
void UnhideCommand(WindowTable& t);

// Opens the windows of the restored setup, or those of the files named on the command line
// (host paths), or asks for one file; falls back to a fresh NONAME window, and ends the program
// when no buffer can be had.
void OpenStartupWindows(WindowTable& t, bool restoring,
                        const std::vector<std::string>& namedFiles = {});

}  // namespace korvan
