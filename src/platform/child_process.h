// Runs a host program in a pseudo-terminal while the emulated PC waits: its output goes to the
// real terminal and to the child's screen at the same time, and the real terminal's input goes
// to it (without a terminal its input is /dev/null).
#pragma once

#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvan {

class ChildScreen;

struct ChildSetup {
  std::vector<std::string> argv;  // argv[0]: a host path, or a name looked up on the PATH
  std::string directory;          // the working directory
  int rows = 25;                  // the pseudo-terminal is 80 columns by this many rows
  int inputFd = -1;               // the real terminal, or -1
  int outputFd = -1;
  // The pseudo-terminal's modes; nothing: those the real terminal has.
  std::optional<termios> modes;
  // Asked while the child runs: true ends it (its process group hung up, and killed if it
  // does not go).
  std::function<bool()> stopAsked;
  // Set in the child's environment on top of the program's own.
  std::vector<std::pair<std::string, std::string>> environment;
};

// Returns 0 when the child ran, with `exitStatus` its exit code (128 + the signal when a signal
// ended it) and `unreadInput` the bytes typed to it that it never read, or the errno of what
// kept it from starting. The real terminal's modes are as they were when it returns.
int RunChild(const ChildSetup& setup, ChildScreen& screen, int& exitStatus,
             std::string& unreadInput);

}  // namespace korvan
