// Program entry: the emulated PC's settings, the terminal, then the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/machine.h"
#include "platform/machine_config.h"
#include "platform/terminal_host.h"

int main() {
  using namespace korvan;
  std::string error;
  auto config = ReadMachineConfig(error);
  if (!config) {
    std::fprintf(stderr, "korvan: %s\n", error.c_str());
    return kExitCannotStart;
  }
  auto host =
      TerminalHost::Open(STDIN_FILENO, STDOUT_FILENO, TerminalSettingsFromEnvironment(), error);
  if (!host) {
    std::fprintf(stderr, "korvan: %s\n", error.c_str());
    return kExitCannotStart;
  }
  std::vector<std::string> notices;
  int exitCode = kExitNormal;
  {
    Machine machine(*host, *config);
    exitCode = RunProgram(machine, &notices);
  }
  host.reset();  // the terminal as it was, so the notices land on the user's screen
  for (const std::string& notice : notices) std::fprintf(stderr, "korvan: %s\n", notice.c_str());
  return exitCode;
}
