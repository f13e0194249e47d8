// F9 to the cursor on the error, for a 2,500-line program whose error is on its last line: the
// whole program on the headless host with the real compiler stand-in, and against the compiler
// run alone. The program's own part (screen capture, error search, load, show) is measured
// exactly with a compiler that only prints the stand-in's report.
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "frame/program.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/program_exec.h"

namespace {

using namespace korvan;
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 10;
constexpr int kLines = 2500;
constexpr KeyStroke kF9 = 0x4300, kCtrlY = 0x1519, kAltX = 0x2D00;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

MachineConfig Config(const std::string& dir) {
  MachineConfig config;
  config.startDirectory = dir;
  config.printerSpooler = "none";
  return config;
}

// The compiler by itself, in the pseudo-terminal a compile gets.
double CompilerAlone(const std::string& dir) {
  HeadlessHost host;
  Machine m(host, Config(dir));
  auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) ExecProgram(m, "TPC.EXE", "C:\\PROG.PAS");
  return Ms(Clock::now() - start) / kRounds;
}

// F9 in the editor to the error's box; `landed` says whether every round showed the error and
// the cursor ended on it.
double Cycle(const std::string& dir, bool& landed) {
  HeadlessHost host;
  Machine m(host, Config(dir));
  double total = 0;
  int round = 0;
  landed = true;
  Clock::time_point start;
  std::function<void()> press = [&] {
    start = Clock::now();
    host.Keys({kF9});
    host.Then([&] {
      total += Ms(Clock::now() - start);
      landed = landed && m.video.ScreenText().find("Identifier not found") != std::string::npos;
      host.Keys({kKeyEsc});
      host.Then([&] {
        landed = landed && m.video.ReadChars(1, 7, 15) == "Line 2500 Col 8";
        if (++round < kRounds) {
          press();
        } else {
          host.Keys({kAltX});
          host.Type("y");
        }
      });
    });
  };
  host.SetHostRows(25);
  // Each step gives its keys and the step after them: the notice, the about box, the file to
  // edit, Esc into the editor, with no to loading the macro file that is not there.
  host.Keys({kKeyEsc});
  host.Then([&] {
    host.Keys({kKeyEnter});
    host.Then([&] {
      host.Type("n");
      host.Then([&] {
        host.Keys({kCtrlY});
        host.Type("prog.pas\r");
        host.Then([&] {
          host.Keys({kKeyEsc});
          host.Then([&] { press(); });
        });
      });
    });
  });
  RunProgram(m);
  std::filesystem::remove(dir + "/korvan.cfg");
  return total / kRounds;
}

}  // namespace

int main() {
  std::string dir = (std::filesystem::temp_directory_path() / "korvan-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  {
    std::ofstream out(dir + "/prog.pas", std::ios::binary);
    out << "program big;\r\nvar i: integer;\r\nbegin\r\n";
    for (int n = 4; n < kLines; ++n) out << "  i := i + 1;\r\n";
    out << "  i := x; end.\r\n";
  }
  bool realLanded = false, replayLanded = false;
  double compiler = CompilerAlone(dir);
  double cycle = Cycle(dir, realLanded);

  // A TPC.EXE that exists is run as it is: this one prints the report and nothing else.
  {
    std::ofstream out(dir + "/tpc.exe", std::ios::binary);
    out << "#!/bin/sh\nprintf 'banner\\nPROG.PAS(2500): Error 5000: Identifier not found "
           "\"x\".\\n  i := x; end.\\n       ^'\n";
  }
  chmod((dir + "/tpc.exe").c_str(), 0755);
  double replay = CompilerAlone(dir);
  double replayCycle = Cycle(dir, replayLanded);

  std::printf("F9 to the error on line %d: %.1f ms with the real compiler (%.1f ms alone)\n",
              kLines, cycle, compiler);
  std::printf(
      "the program's own part: %.2f ms (%.2f ms with a report-only compiler that "
      "takes %.2f ms alone)\n",
      replayCycle - replay, replayCycle, replay);
  bool landed = realLanded && replayLanded;
  if (!landed) std::printf("THE CURSOR DID NOT LAND ON THE ERROR\n");
  std::filesystem::remove_all(dir);
  return landed ? 0 : 1;
}
