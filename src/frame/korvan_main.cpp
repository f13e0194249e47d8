// Program entry: the emulated PC's settings, the terminal, then the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "frame/program.h"
#include "help/about_box.h"
#include "platform/command_line.h"
#include "platform/machine.h"
#include "platform/machine_config.h"
#include "platform/terminal_host.h"

namespace {

constexpr const char* kUsage =
    "Usage: korvan [OPTION]... [FILE]...\n"
    "A programmer's editor for Pascal in the PC text-mode tradition.\n"
    "\n"
    "Each FILE opens in its own edit window (up to 21); a FILE that does not exist yet is\n"
    "offered as a new file. Without files Korvan offers the previous setup from KORVAN.CFG.\n"
    "\n"
    "  --main FILE  compile and run FILE from every window (kept in KORVAN.INI)\n"
    "  --syntax     show Pascal in syntax colours (kept in KORVAN.INI)\n"
    "  --dos        write new files with CR LF line ends and a final Ctrl-Z\n"
    "  --help       show this text and end\n"
    "  --version    show the version and end\n"
    "  --           every later argument is a FILE\n"
    "\n"
    "The KORVAN_* environment variables set the emulated PC (see the README).\n";

}  // namespace

// Each stage that can fail returns before the next begins: arguments, then settings, then the
// terminal. Up to there nothing has taken over the screen, so usage and error texts print as plain
// lines. From the run onwards, messages are held back until the terminal is restored.
int main(int argc, char** argv) {
  using namespace korvan;
  CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(kUsage, stdout);
      return kExitNormal;
    case CommandLine::Action::kVersion:
      // The precision gives the length, so the version text needs no terminating zero.
      std::printf("korvan %.*s\n", static_cast<int>(kProgramVersion.size()),
                  kProgramVersion.data());
      return kExitNormal;
    case CommandLine::Action::kBadOption:
      std::fprintf(stderr, "korvan: unknown option %s (korvan --help lists the options)\n",
                   line.badOption.c_str());
      return kExitCannotStart;
    case CommandLine::Action::kRun:
      break;
  }
  std::string error;
  auto config = ReadMachineConfig(error);
  if (!config) {
    std::fprintf(stderr, "korvan: %s\n", error.c_str());
    return kExitCannotStart;
  }
  // The command line's choices must be in the configuration before the Machine is built from it
  // below.
  config->startFiles = std::move(line.files);
  config->mainFile = std::move(line.mainFile);
  config->syntaxColours = line.syntaxColours;
  config->dosFiles = line.dosFiles;
  auto host =
      TerminalHost::Open(STDIN_FILENO, STDOUT_FILENO, TerminalSettingsFromEnvironment(), error);
  if (!host) {
    std::fprintf(stderr, "korvan: %s\n", error.c_str());
    return kExitCannotStart;
  }
  // Declared outside the try block because RunProgram fills it even while an exception is leaving,
  // and it is printed after the machine is gone.
  std::vector<std::string> notices;
  int exitCode = kExitNormal;
  std::string failure;
  try {
    // The machine uses the host by reference, so its scope has to close before the host is reset.
    Machine machine(*host, *config);
    // Ordinary ends come back as a return value, not an exception: a stop by SIGTERM (15) gives
    // 128 + 15 = 143.
    exitCode = RunProgram(machine, &notices);
  } catch (const std::exception& e) {
    // Copied, since the exception's own text does not outlive the handler.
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
