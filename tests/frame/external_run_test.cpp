// External runs from the menus on the headless host: the DOS shell with a command and without,
// the user's program, the swap around a real child, and the DOS screen kept for viewing.
#include <gtest/gtest.h>

#include <string>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kAltF = 0x2100, kAltR = 0x1300, kAltD = 0x2000;
constexpr char kPressEsc[] = "Press <Esc> to continue...";

TEST(ExternalRun, DosShellCommandShowsItsOutputAndTheScreenIsKept) {
  TempDrive drive;
  Session s(drive);
  s.FirstStart("")
      .Keys({kAltF})
      .Type("o")
      .Shows("DOS shell command line: ")
      .Type("echo shell-said-hi\r")
      .Step([&] {
        EXPECT_NE(s.Screen().find("shell-said-hi"), std::string::npos) << s.Screen();
        EXPECT_NE(s.Screen().find(kPressEsc), std::string::npos) << s.Screen();
        s.host().Keys({kKeyEsc, kAltO});
        s.host().Type("v");
      })
      .Step([&] {
        EXPECT_NE(s.Screen().find("shell-said-hi"), std::string::npos) << s.Screen();
        EXPECT_EQ(s.Screen().find(kPressEsc), std::string::npos) << "the box is not part of it";
        s.host().Keys({kKeyEsc});
      })
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(ExternalRun, InteractiveShellIsToldHowToComeBack) {
  TempDrive drive;
  Session s(drive);
  // Without a terminal the shell reads the end of its input at once and exits.
  s.FirstStart("")
      .Keys({kAltF})
      .Type("o")
      .Keys({kKeyEnter})
      .Shows("Type EXIT to return to KORVAN", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(ExternalRun, RunAndDebugNameWhatTheyCannotFind) {
  TempDrive drive;
  drive.Write("prog.pas", "program p;\r\nbegin\r\nend.\r\n");
  Session s(drive);
  s.FirstStart("prog.pas")
      .Keys({kKeyEsc})
      .Keys({kAltR})
      .Shows("Run command line: C:\\PROG.EXE", {kKeyEnd})
      .Type(" one\r")
      // The name alone is looked for; its argument is not part of it.
      .Step([&] {
        EXPECT_NE(s.Screen().find("C:\\PROG.EXE not found"), std::string::npos) << s.Screen();
        EXPECT_EQ(s.Screen().find("one not found"), std::string::npos) << s.Screen();
        s.host().Keys({kKeyEsc});
      })
      .Keys({kAltR})
      .Shows("Run command line: C:\\PROG.EXE", {kCtrlY, kKeyEnter})
      .Step([&] {
        EXPECT_EQ(s.Screen().find("not found"), std::string::npos) << "an empty line runs nothing";
        EXPECT_EQ(s.Screen().find(kPressEsc), std::string::npos) << s.Screen();
        s.host().Keys({kAltD});
      })
      .Shows("Debug command line: C:\\PROG", {kKeyEnter})
      .Shows("Program not found: C:\\PROG", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// What follows the name is the program's command tail, each word an argument, case kept.
TEST(ExternalRun, RunHandsTheArgumentsAfterTheName) {
  TempDrive drive;
  drive.Write("args.bat", "echo \"[$1|$2|$#]\"\n");
  Session s(drive);
  s.FirstStart("")
      .Keys({kAltR})
      .Shows("Run command line: ", {kCtrlY})
      .Type("args.bat  one   Two\r")
      .Shows("[one|Two|2]", {kKeyEsc})
      .Keys({kAltR})
      .Shows("Run command line: ", {kCtrlY})
      .Type("args.bat\r")
      .Shows("[||0]", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(ExternalRun, DebugRunsTheDebuggerOnTheHostProgram) {
  TempDrive drive;
  drive.Write("prog.pas", "program p;\r\nbegin\r\nend.\r\n");
  drive.Write("prog", "not a program");
  Session s(drive);
  // Without a terminal the debugger reads the end of its input at once and quits.
  s.FirstStart("prog.pas")
      .Keys({kAltD})
      .Shows("Debug command line: C:\\PROG", {kKeyEnter})
      .Step([&] {
        std::string screen = s.Screen();
        EXPECT_NE(screen.find(drive.Path("prog").substr(0, 60)), std::string::npos) << screen;
        EXPECT_NE(screen.find(kPressEsc), std::string::npos) << screen;
        s.host().Keys({kKeyEsc});
      })
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// The swap file exists while the child runs, and only then; with EMS the image goes there. A
// user's own file at the swap file's name stays as it was, byte for byte.
TEST(ExternalRun, SwapsToEmsOrDiskAroundARealChild) {
  constexpr char kMine[] = "my own notes\r\n\0\x1A\xFF";
  const std::string mine(kMine, sizeof kMine - 1);
  struct Case {
    uint32_t emsKb;
    bool ownSwapFile;      // the user has a korvan.swp
    const char* swapFile;  // what the child lists as the swap file, or null for EMS
  } cases[] = {
      {1024, false, nullptr},
      {0, false, "korvan.swp"},
      {0, true, "korvan.w01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swapFile == nullptr ? "EMS" : c.swapFile);
    TempDrive drive;
    if (c.ownSwapFile) drive.Write("korvan.swp", mine);
    Session s(drive, kDefaultHeapBytes, c.emsKb);
    s.FirstStart("")
        .Keys({kAltO})
        .Type("u")
        .Shows("Swap to EMS/Disk", {kKeyEnter})
        .Shows("Swap to EMS/Disk       On")
        .Keys({kKeyEsc, kKeyEsc, kAltF})
        .Type("o")
        .Type("ls -a; echo listed\r")
        .Step([&] {
          std::string screen = s.Screen();
          EXPECT_NE(screen.find("listed"), std::string::npos) << screen;
          EXPECT_EQ(screen.find("Swap error"), std::string::npos) << screen;
          if (c.swapFile != nullptr) {
            EXPECT_NE(screen.find(c.swapFile), std::string::npos) << screen;
          } else {
            EXPECT_EQ(screen.find("korvan.swp"), std::string::npos) << screen;
          }
          s.host().Keys({kKeyEsc});
        })
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
    if (c.ownSwapFile) {
      EXPECT_EQ(drive.Read("korvan.swp"), mine);
    } else {
      EXPECT_FALSE(drive.Exists("korvan.swp"));
    }
    EXPECT_FALSE(drive.Exists("korvan.w01"));
  }
}

}  // namespace
}  // namespace korvan
