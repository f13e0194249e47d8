// F9 to the cursor on the error, for a 2,500-line program whose error is on its last line: the
// whole program on the headless host with the real compiler stand-in, against the stand-in run
// alone and against fpc run alone with the stand-in's switches. The program's own part (screen
// capture, error search, load, show) is measured exactly with a compiler that only prints the
// stand-in's report (and leaves a message file of 501 messages); then a step to another message,
// and the message file's reading alone. Each figure is the median of its rounds.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "compiler/build_messages.h"
#include "frame/program.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/program_exec.h"
#include "run_capture.h"
#include "tpc_options.h"

namespace {

using namespace korvan;
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 21;
constexpr int kLines = 2500;
constexpr KeyStroke kF9 = 0x4300, kCtrlY = 0x1519, kAltX = 0x2D00, kAltF7 = 0x6E00;
constexpr int kMessages = 500;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The middle round: a round slowed by the rest of a shared machine does not count.
double Median(std::vector<double> rounds) {
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

// The message file of a build that said `count` things about the program, its error last.
std::string MessageFile(int count) {
  std::string text(kBuildMessageSignature);
  for (int i = 1; i < count; ++i) {
    text += "Warning\t" + std::to_string(i % kLines + 1) + "\t3\tPROG.PAS\t4035\tMixing\n";
  }
  return text + "Error\t2500\t8\tPROG.PAS\t5000\tIdentifier not found \"x\"\n";
}

// The message file read into the list, as after every compile.
double ReadMessages(int count) {
  const std::string text = MessageFile(count);
  size_t kept = 0;
  auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) kept += ParseBuildMessages(text).list.size();
  double ms = Ms(Clock::now() - start) / kRounds;
  return kept == static_cast<size_t>(count) * kRounds ? ms : -1;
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
  std::vector<double> rounds;
  for (int i = 0; i < kRounds; ++i) {
    auto start = Clock::now();
    ExecProgram(m, "TPC.EXE", "C:\\PROG.PAS");
    rounds.push_back(Ms(Clock::now() - start));
  }
  return Median(rounds);
}

// fpc with the switches the stand-in gives it for the switch file the editor wrote.
double FpcAlone(const std::string& dir) {
  std::ifstream in(dir + "/tpc.cfg", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  tools::TpcOptions options;
  tools::ApplySwitchFile(options, text);
  std::vector<std::string> argv = {"fpc"};
  for (const std::string& sw : tools::FpcSwitches(options, false)) argv.push_back(sw);
  argv.push_back(dir + "/prog.pas");
  std::string output;
  std::vector<double> rounds;
  for (int i = 0; i < kRounds; ++i) {
    auto start = Clock::now();
    tools::RunCapture(argv, output);
    rounds.push_back(Ms(Clock::now() - start));
  }
  return Median(rounds);
}

// F9 in the editor to the error's box; `landed` says whether every round showed the error and
// the cursor ended on it.
// With `stepMs`, Alt-F7 after each landing, timed to the next message's box into `stepMs`.
double Cycle(const std::string& dir, bool& landed, double* stepMs = nullptr) {
  HeadlessHost host;
  Machine m(host, Config(dir));
  std::vector<double> rounds;
  double stepTotal = 0;
  int round = 0;
  landed = true;
  Clock::time_point start;
  std::function<void()> press;
  auto next = [&] {
    if (++round < kRounds) {
      press();
    } else {
      host.Keys({kAltX});
      host.Type("y");
    }
  };
  press = [&] {
    start = Clock::now();
    host.Keys({kF9});
    host.Then([&] {
      rounds.push_back(Ms(Clock::now() - start));
      landed = landed && m.video.ScreenText().find("Identifier not found") != std::string::npos;
      host.Keys({kKeyEsc});
      host.Then([&] {
        landed = landed && m.video.ReadChars(1, 7, 15) == "Line 2500 Col 8";
        if (stepMs == nullptr) return next();
        start = Clock::now();
        host.Keys({kAltF7});
        host.Then([&] {
          stepTotal += Ms(Clock::now() - start);
          landed = landed && m.video.ScreenText().find("500 of 501") != std::string::npos;
          host.Keys({kKeyEsc});
          host.Then(next);
        });
      });
    });
  };
  host.SetHostRows(25);
  // Each step gives its keys and the step after them: the notice, the about box, no to the
  // missing macro file, the file to edit, Esc into the editor.
  host.Keys({kKeyEsc});
  host.Then([&] {
    host.Keys({kKeyEnter});
    host.Then([&] {
      host.Keys({KeyForChar('n')});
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
  if (stepMs != nullptr) *stepMs = stepTotal / kRounds;
  return Median(rounds);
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
  double fpc = FpcAlone(dir);

  // A TPC.EXE that exists is run as it is: this one prints the report and leaves the message
  // file of 500 warnings and the error, and nothing else.
  {
    std::ofstream msg(dir + "/messages", std::ios::binary);
    msg << MessageFile(kMessages + 1);
    std::ofstream out(dir + "/tpc.exe", std::ios::binary);
    out << "#!/bin/sh\ncp messages \"$KORVAN_BUILD_MESSAGES\"\nprintf 'banner\\nPROG.PAS(2500): "
           "Error 5000: "
           "Identifier not found \"x\".\\n  i := x; end.\\n       ^'\n";
  }
  chmod((dir + "/tpc.exe").c_str(), 0755);
  double replay = CompilerAlone(dir);
  double stepMs = 0;
  double replayCycle = Cycle(dir, replayLanded, &stepMs);

  std::printf("F9 to the error on line %d: %.1f ms with the real compiler (%.1f ms alone)\n",
              kLines, cycle, compiler);
  std::printf("fpc alone with the stand-in's switches: %.1f ms; F9 is %.1f ms over it\n", fpc,
              cycle - fpc);
  std::printf(
      "the program's own part: %.2f ms (%.2f ms with a report-only compiler that "
      "takes %.2f ms alone)\n",
      replayCycle - replay, replayCycle, replay);
  std::printf("Alt-F7 to the previous of %d messages: %.2f ms\n", kMessages + 1, stepMs);
  std::printf("reading the message file: %.2f ms for %d messages, %.2f ms for 10,000\n",
              ReadMessages(kMessages), kMessages, ReadMessages(10000));
  bool landed = realLanded && replayLanded;
  if (!landed) std::printf("THE CURSOR DID NOT LAND ON THE ERROR\n");
  std::filesystem::remove_all(dir);
  return landed ? 0 : 1;
}
