// gdb's command line and key bindings for korvan-td.
#include "gdb_setup.h"

#include <cstring>

namespace korvan::tools {

bool TuiUsable(const char* term, bool terminals, int columns, int rows) {
  return terminals && term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0 &&
         columns >= 80 && rows >= 24;
}

std::vector<std::string> GdbArguments(bool tui, const std::string& directory,
                                      const std::string& program,
                                      const std::vector<std::string>& programArguments) {
  std::vector<std::string> args = {"gdb", "-q"};
  if (tui) args.emplace_back("-tui");
  if (!directory.empty()) args.push_back("--directory=" + directory);
  // Quitting comes back to the editor at once, the running program ended with gdb.
  args.insert(args.end(), {"-ex", "set pagination off", "-ex", "set confirm off", "-ex", "start",
                           "--args", program});
  args.insert(args.end(), programArguments.begin(), programArguments.end());
  return args;
}

std::string DebuggerKeyBindings(const std::string& userFile) {
  std::string text;
  if (!userFile.empty()) text += "$include " + userFile + "\n";
  // The xterm sequences of F7, F8, F9 and Alt-F8, as terminals and tmux send them.
  text +=
      "\"\\e[18~\": \"step\\n\"\n"
      "\"\\e[19~\": \"next\\n\"\n"
      "\"\\e[20~\": \"continue\\n\"\n"
      "\"\\e[19;3~\": \"finish\\n\"\n";
  return text;
}

}  // namespace korvan::tools
