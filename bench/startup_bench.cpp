// CPU time from the program's start to the first screen that takes a key: in an empty
// directory (no configuration file), the not-found notice, the about box and the file-name
// question answered by keys waiting for them, then the menu bar.
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/program.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"

namespace {

std::string NewDirectory() {
  std::string name = (std::filesystem::temp_directory_path() / "korvan-bench-XXXXXX").string();
  return mkdtemp(name.data());
}

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

}  // namespace

int main() {
  using namespace korvan;
  constexpr int kRounds = 50;
  double total = 0;
  for (int i = 0; i < kRounds; ++i) {
    std::string directory = NewDirectory();
    HeadlessHost host;
    MachineConfig config;
    config.startDirectory = directory;
    config.printerSpooler = "none";
    Machine machine(host, config);
    double start = CpuMs();
    double firstScreen = 0;
    // The notice waits for Esc, the about box for any key, the file question is left with Esc.
    host.Keys({kKeyEsc, kKeyEnter, kKeyEsc});
    host.Then([&] {
      firstScreen = CpuMs();
      host.RequestStop(SIGTERM);
    });
    RunProgram(machine);
    total += firstScreen - start;
    std::filesystem::remove_all(directory);
  }
  std::printf("start-up to the menu bar, no configuration file: %.2f ms CPU\n", total / kRounds);
  return 0;
}
