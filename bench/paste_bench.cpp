// CPU time of a 60 KB bracketed paste of indented Pascal into an empty edit window: the whole
// program on the headless host, the paste given as the terminal's bytes, from the first pasted
// key to the first wait after the last one.

#include <cstdio>
#include <filesystem>
#include <string>

#include "cpu_clock.h"
#include "frame/program.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "temp_directory.h"

namespace {

// 60,000 bytes of indented statements (TABs among them) with LF line ends, as a Linux editor
// copies them; in the buffer's CR LF form it still fits an edit buffer.
std::string PastedText() {
  std::string text;
  for (int n = 0; text.size() < 60000 - 60; ++n) {
    text += n % 5 == 4 ? "\t" : std::string(static_cast<size_t>(n % 4) * 4, ' ');
    text += "WriteLn('line " + std::to_string(n) + " of the paste');\n";
  }
  return text;
}

}  // namespace

int main() {
  using namespace korvan;
  constexpr int kRounds = 10;
  const std::string text = PastedText();
  double total = 0;
  for (int i = 0; i < kRounds; ++i) {
    std::string directory = NewBenchDirectory();
    HeadlessHost host;
    MachineConfig config;
    config.startDirectory = directory;
    config.printerSpooler = "none";
    config.startFiles = {"empty.pas"};
    Machine machine(host, config);
    double start = 0, end = 0;
    // The notice, the about box, no to the missing macro file, "New file.  Create?", the menu
    // bar; then the paste, then the quit with the file saved.
    host.SetHostRows(25);
    host.Then([&] {
      host.Keys({kKeyEsc});
      host.Then([&] {
        host.Keys({kKeyEnter});
        host.Then([&] {
          host.Keys({KeyForChar('n')});
          host.Then([&] {
            host.Keys({0x1579});
            host.Then([&] {
              host.Keys({kKeyEsc});
              host.Then([&] {
                start = CpuSeconds() * 1e3;
                host.Input("\x1b[200~" + text + "\x1b[201~");
                host.Then([&] {
                  end = CpuSeconds() * 1e3;
                  host.Keys({0x2D00, 0x1579});
                });
              });
            });
          });
        });
      });
    });
    RunProgram(machine);
    total += end - start;
    auto saved = std::filesystem::file_size(directory + "/empty.pas");
    if (i == 0) std::printf("pasted %zu bytes, saved %ju bytes\n", text.size(), uintmax_t{saved});
    std::filesystem::remove_all(directory);
  }
  std::printf("a 60 KB paste into an empty window: %.2f ms CPU\n", total / kRounds);
  return 0;
}
