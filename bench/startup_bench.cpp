// CPU time from the program's start to the first screen that takes a key: in an empty
// directory (no configuration file), the not-found notice, the about box and the file-name
// question answered by keys waiting for them, then the menu bar.
#include <stdlib.h>
#include <time.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/program.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "temp_directory.h"

namespace {

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

int main() {
  using namespace korvan;
  constexpr int kRounds = 50;
  double total = 0;
  for (int i = 0; i < kRounds; ++i) {
    std::string directory = NewBenchDirectory();
    // From the emulated PC's start: its memory and devices are made before the program runs.
    double start = CpuMs();
    HeadlessHost host;
    MachineConfig config;
    config.startDirectory = directory;
    config.printerSpooler = "none";
    Machine machine(host, config);
    double firstScreen = 0;
    // Each wait answered as it comes: the notice with Esc, the about box with Enter, the macro
    // file question with N, the file question with Esc; the menu bar is the first screen that
    // takes a key.
    host.Then([&] {
      host.Keys({kKeyEsc});
      host.Then([&] {
        host.Keys({kKeyEnter});
        host.Then([&] {
          host.Keys({KeyForChar('n')});
          host.Then([&] {
            host.Keys({kKeyEsc});
            host.Then([&] {
              firstScreen = CpuMs();
              if (machine.video.ReadChars(1, 4, 4) != "File") std::printf("not the menu bar\n");
              host.RequestStop(SIGTERM);
            });
          });
        });
      });
    });
    RunProgram(machine);
    total += firstScreen - start;
    std::filesystem::remove_all(directory);
  }
  std::printf("start-up to the menu bar, no configuration file: %.2f ms CPU\n", total / kRounds);
  return 0;
}
