// The emulated PC's command line: the files to open at start-up, or a request for the usage or
// the version.
#pragma once

#include <string>
#include <vector>

namespace korvan {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kBadOption };
  Action action = Action::kRun;
  // Host paths as given, in order.
  std::vector<std::string> files;
  // The argument that is no known option, or an option without its value (kBadOption).
  std::string badOption;
  // --main FILE: the program that the compile and run commands build, a host path as given.
  std::string mainFile;
  bool syntaxColours = false;  // --syntax
  bool dosFiles = false;       // --dos: new files written the DOS way for this run
};

// "--help" (or "-h") and "--version" win over file names; "--" makes every later argument a
// file name, so a file called "-x" can be opened.
CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace korvan
