// Ends the program did not plan for: the modified buffers are written beside their files
// whatever state the program was left in.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(ProgramFailure, AnEscapingExceptionWritesTheUnsavedWorkFirst) {
  constexpr KeyStroke kF10 = 0x4400;
  struct Case {
    const char* where;
    std::vector<KeyStroke> keys;  // after "x" was typed in the editor
  } cases[] = {
      {"in an edit run", {}},
      {"in the menus", {kF10}},
      {"in a box", {kF10, KeyForChar('f'), KeyForChar('l')}},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    drive.Write("prog.pas", "begin\r\nend.\r\n");
    drive.Write("prog.sav", "an older save");
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc}).Type("x");
    for (KeyStroke k : c.keys) s.Keys({k});
    s.Step([] { throw std::runtime_error("failure"); });
    EXPECT_THROW(s.Run(), std::runtime_error) << c.where;
    EXPECT_EQ(drive.Read("prog.pas"), "begin\r\nend.\r\n") << c.where;
    EXPECT_EQ(drive.Read("prog.sav"), "an older save") << c.where;
    EXPECT_EQ(drive.Read("prog.s01"), "xbegin\r\nend.\r\n") << c.where;
    EXPECT_EQ(s.endNotices, std::vector<std::string>{"unsaved changes written to C:\\PROG.S01"})
        << c.where;
  }
}

// Ctrl-P Enter puts a CR byte in the line, which leaves the engine's line and text out of step;
// an end from outside then must not move text outside the buffer while writing the work out.
TEST(ProgramFailure, AStopWithTheLineOutOfStepWithTheTextStillEnds) {
  constexpr KeyStroke kCtrlP = 0x1910, kBackspace = 0x0E08, kDown = 0x5000;
  TempDrive drive;
  drive.Write("prog.pas", "");
  Session s(drive);
  s.FirstStart("prog.pas").Keys({kKeyEsc});
  for (KeyStroke k : {kCtrlP, kKeyEnter, kKeyEnter, kBackspace, kDown, kBackspace}) s.Keys({k});
  s.Step([&s] { s.host().RequestStop(SIGTERM); });
  EXPECT_EQ(s.Run(), kExitSignalBase + SIGTERM);
  EXPECT_EQ(drive.Read("prog.pas"), "");
  EXPECT_TRUE(drive.Exists("prog.sav"));
}

// A stop with nowhere to write the work (the start drive gone, no home or temporary directory
// given) says so.
TEST(ProgramFailure, AStopWithNowhereToWriteTheWorkSaysSo) {
  TempDrive drive;
  drive.Write("prog.pas", "text\r\n");
  Session s(drive);
  s.FirstStart("prog.pas").Keys({kKeyEsc}).Type("x");
  s.Step([&] {
    std::filesystem::remove_all(drive.Root());
    s.host().RequestStop(SIGHUP);
  });
  EXPECT_EQ(s.Run(), kExitSignalBase + SIGHUP);
  EXPECT_EQ(s.endNotices, std::vector<std::string>{
                              "unsaved changes of C:\\PROG.PAS could not be written anywhere"});
}

}  // namespace
}  // namespace korvan
