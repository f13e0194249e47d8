// korvan-td: the debugger as the editor starts it. The tail names the program (a DOS path,
// usually without extension) and its arguments; gdb runs it with the program's directory as
// the source directory, in the terminal the editor gave: in its full-screen layout (source
// above, commands below) when the terminal can show it, stopped at the main program's first
// statement, with F7 step, F8 next, F9 continue and Alt-F8 finish.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gdb_setup.h"
#include "tool_paths.h"

namespace {

using namespace korvan::tools;

std::string WithoutExtension(const std::string& name) {
  size_t cut = name.find_last_of("\\/:");
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || (cut != std::string::npos && dot < cut)) return name;
  return name.substr(0, dot);
}

bool TerminalCanShowTui() {
  winsize size{};
  bool terminals =
      isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0;
  return TuiUsable(std::getenv("TERM"), terminals, size.ws_col, size.ws_row);
}

// The readline file that includes the user's own and adds the debugger's keys; its name, or
// empty when it could not be written (gdb then has its own keys only).
std::string WriteKeyBindings() {
  std::string user;
  if (const char* own = std::getenv("INPUTRC"); own != nullptr && *own != '\0') {
    user = own;
  } else if (const char* home = std::getenv("HOME"); home != nullptr) {
    user = std::string(home) + "/.inputrc";
  }
  if (!HostFileExists(user)) user = HostFileExists("/etc/inputrc") ? "/etc/inputrc" : "";
  const char* tmp = std::getenv("TMPDIR");
  std::string name =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/korvan-td-XXXXXX";
  int fd = mkstemp(name.data());
  if (fd < 0) return {};
  std::string text = DebuggerKeyBindings(user);
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (written) return name;
  unlink(name.c_str());
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  ToolPaths paths;
  if (argc < 2) {
    std::printf("Syntax: korvan-td program [arguments]\n");
    return 1;
  }
  std::string program = argv[1];
  std::string host = paths.ToHost(program);
  // The program built from PROG.PAS is PROG on the host, whatever extension was typed.
  if (!HostFileExists(host)) host = paths.ToHost(WithoutExtension(program));
  if (!HostFileExists(host)) {
    std::printf("Program not found: %s\n", program.c_str());
    return 1;
  }
  std::string dir = host.substr(0, host.rfind('/') == std::string::npos ? 0 : host.rfind('/'));
  std::vector<std::string> args = GdbArguments(TerminalCanShowTui(), dir, host,
                                               std::vector<std::string>(argv + 2, argv + argc));
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  std::fflush(stdout);

  const std::string keys = WriteKeyBindings();
  pid_t child = fork();
  if (child == 0) {
    if (!keys.empty()) setenv("INPUTRC", keys.c_str(), 1);
    execvp(raw[0], raw.data());
    std::printf("The debugger (gdb) could not be started.\n");
    _exit(1);
  }
  // Ctrl-C belongs to gdb, which stops the program with it; this process only waits.
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!keys.empty()) unlink(keys.c_str());
  if (child < 0) {
    std::printf("The debugger (gdb) could not be started.\n");
    return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
