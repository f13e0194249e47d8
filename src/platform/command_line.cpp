// Command-line arguments sorted into options and file names.
#include "platform/command_line.h"

#include <string_view>

namespace korvan {

// Walks the arguments once from left to right, starting after argv[0], and sorts them into
// options, the value of --main, and file names. Help and version return at once with a fresh
// result, dropping what was collected so far.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      return {CommandLine::Action::kHelp, {}, {}, {}, false, false};
    } else if (options && arg == "--version") {
      return {CommandLine::Action::kVersion, {}, {}, {}, false, false};
    } else if (options && arg == "--syntax") {
      line.syntaxColours = true;
    } else if (options && arg == "--dos") {
      line.dosFiles = true;
    } else if (options && arg == "--main" && i + 1 < argc) {
      line.mainFile = argv[++i];
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // The first bad option is the one kept. Scanning goes on after it, so a later --help still
      // wins.
      if (line.action == CommandLine::Action::kRun) {
        line.action = CommandLine::Action::kBadOption;
        line.badOption = arg;
      }
    } else {
      line.files.emplace_back(arg);
    }
  }
  return line;
}

}  // namespace korvan
