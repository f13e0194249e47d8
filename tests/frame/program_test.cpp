// The program's start and end on the headless host: Terminate, the exit codes, and the exit
// steps at every end.
#include "frame/program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/dos_test_fixture.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"

namespace korvan {
namespace {

// This is the code the headless keyboard hands over for Alt-X, the key that asks to quit; the test
// answers the question after it with y.
constexpr KeyStroke kAltX = 0x2D00;

// Three exit steps are registered in the order 1, 2, 3, and each notes its own number. The vector
// thus shows both the order in which the steps ran and whether one ran twice. The drive and the
// host stand before the machine because it is built from them.
struct Fixture {
  Fixture() {
    for (int i = 1; i <= 3; ++i) {
      machine.exitSteps.Register([this, i] { steps.push_back(i); });
    }
  }
  TempDrive drive;
  HeadlessHost host;
  Machine machine{host, TestConfig(drive)};
  std::vector<int> steps;
};

TEST(Program, QuitPutsBackTheScreenTheProgramFound) {
  Fixture f;
  // The not-found notice, the about box, no to reading the missing macro file again, no file to
  // edit, the editor from the menu bar, quit.
  f.host.Keys({kKeyEsc});
  // These callbacks run inside RunProgram. Each queues the answer to one prompt together with the
  // callback for the next, so their nesting is the order of the prompts.
  f.host.Then([&] {
    f.host.Keys({kKeyEnter});
    f.host.Then([&] {
      f.host.Keys({KeyForChar('n')});
      f.host.Then([&] {
        f.host.Keys({kKeyEsc});
        f.host.Then([&] { f.host.Keys({kKeyEsc, kAltX, KeyForChar('y')}); });
      });
    });
  });
  EXPECT_EQ(RunProgram(f.machine), kExitNormal);
  EXPECT_TRUE(f.host.ScriptDone());
  EXPECT_EQ(f.steps, (std::vector<int>{3, 2, 1}));
  VideoMemory& v = f.machine.video;
  EXPECT_EQ(v.Rows(), 25);
  EXPECT_EQ(v.At(12, 23), (Cell{' ', 0x07}));
  EXPECT_EQ(v.GetCursorShape(), kUnderlineCursor);
}

TEST(Program, StartUpRunsTheSubsystemsThatExist) {
  for (VideoAdapter adapter : {VideoAdapter::kVga, VideoAdapter::kMonochrome}) {
    HeadlessHost host;
    MachineConfig config;
    config.adapter = adapter;
    Machine machine(host, config);
    // The 50 rows are set before StartUp so that the remembered screen and the 25 rows the program
    // works with cannot be mistaken for each other.
    machine.video.SetRows(50);
    ProgramState program(machine);
    StartUp(program);
    EXPECT_EQ(program.startupVideo.rows, 50) << "the screen as the program found it";
    EXPECT_EQ(machine.video.Rows(), 25);
    EXPECT_EQ(program.ui.screenRows, 25);
    EXPECT_EQ(program.settings.Flag(settings_offset::kColorMonitor), AdapterHasColor(adapter));
    EXPECT_TRUE(program.swap);
  }
}

TEST(Program, EveryEndRunsTheExitStepsOnceInReverse) {
  struct Case {
    const char* how;
    void (*end)(HeadlessHost&);
    int exitCode;
  };
  // A signal ends the program with 128 plus its number: SIGTERM, 15, gives 143 and SIGHUP, 1,
  // gives 129.
  const Case cases[] = {
      {"a fatal end from inside", [](HeadlessHost&) { EndProgram(kExitSwapFileUnreadable); },
       kExitSwapFileUnreadable},
      {"SIGTERM", [](HeadlessHost& h) { h.RequestStop(SIGTERM); }, 128 + SIGTERM},
      {"SIGHUP", [](HeadlessHost& h) { h.RequestStop(SIGHUP); }, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.host.Then([&] { c.end(f.host); });
    EXPECT_EQ(RunProgram(f.machine), c.exitCode) << c.how;
    EXPECT_EQ(f.steps, (std::vector<int>{3, 2, 1})) << c.how;
    // RunProgram has already run the steps, so a second call must find none left and the count
    // stays at three.
    f.machine.exitSteps.RunAll();
    EXPECT_EQ(f.steps.size(), 3u) << c.how;
  }
}

TEST(Program, ExitStepsRunWhenTheProgramFailsUnexpectedly) {
  Fixture f;
  // The script ends while the program still waits: the host throws.
  EXPECT_THROW(RunProgram(f.machine), HeadlessInputExhausted);
  EXPECT_EQ(f.steps, (std::vector<int>{3, 2, 1}));
}

TEST(Program, AnExitStepThatEndsTheProgramDoesNotStopTheOthers) {
  Fixture f;
  // Registered last, this step runs first, so its own end comes before steps 3, 2 and 1. They must
  // still run, and the exit code stays that of SIGTERM.
  f.machine.exitSteps.Register([] { EndProgram(kExitSwapMemoryLost); });
  f.host.Then([&] { f.host.RequestStop(SIGTERM); });
  EXPECT_EQ(RunProgram(f.machine), kExitSignalBase + SIGTERM);
  EXPECT_EQ(f.steps, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace korvan
