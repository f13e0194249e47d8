// Program entry: the emulated PC's settings, the terminal, then the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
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
  std::string failure;
  try {
    Machine machine(*host, *config);
    exitCode = RunProgram(machine, &notices);
  } catch (const std::exception& e) {
    failure = e.what();
    exitCode = kExitInternalFailure;
  } catch (...) {
    failure = "unknown exception";
    exitCode = kExitInternalFailure;
  }
  host.reset();  // the terminal as it was, so the notices land on the user's screen
  if (!failure.empty()) std::fprintf(stderr, "korvan: internal error: %s\n", failure.c_str());
  for (const std::string& notice : notices) std::fprintf(stderr, "korvan: %s\n", notice.c_str());
  return exitCode;
}
