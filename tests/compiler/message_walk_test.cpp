// The build's messages on the real compiler: Alt-F8 and Alt-F7 walk them across two files, the
// Compile menu lists them, and a clean compile with a note says "Compile succesful" and counts
// it on the bottom row.
#include <gtest/gtest.h>

#include <string>

#include "compiler/pascal_program.h"
#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kF9 = 0x4300, kAltF8 = 0x6F00, kAltF7 = 0x6E00, kAltC = 0x2E00, kDown = 0x5000;

MachineConfig Program(TempDrive& drive, const std::string& unitB) {
  drive.Write("main.pas", kMainPas);
  drive.Write("unita.pas", kUnitAPas);
  drive.Write("unitb.pas", unitB);
  MachineConfig c = TestConfig(drive);
  c.startFiles = {"unita.pas"};
  c.mainFile = "main.pas";
  return c;
}

Session& Started(Session& s) {
  return s.Keys({kKeyEsc}).Keys({kKeyEnter}).NoMacroFile().Keys({kKeyEsc});
}

TEST(MessageWalk, NextAndPreviousGoThroughEveryMessageInOrder) {
  TempDrive drive;
  Session s(Program(drive, kUnitBPas));
  Started(s)
      .Keys({kF9})
      .Shows("Error 5000: Identifier not found \"y\".", {kKeyEsc})
      .Shows("2 errors, 1 note: Alt-F8 next, Alt-F7 previous")
      .Expect(1, 7, Position(8, 21), {kAltF8})
      .Shows("Error 5000: Identifier not found \"z\".")
      .Shows("3 of 3  UNITB.PAS(9,18)", {kKeyEsc})
      .Expect(1, 7, Position(9, 18), {kAltF8})
      .Shows("No more messages", {kKeyEsc, kAltF7})
      .Shows("2 of 3  UNITB.PAS(8,21)", {kKeyEsc, kAltF7})
      .Shows("Note 5025: Local variable \"unused\" not used.")
      .Shows("1 of 3  UNITA.PAS(6,5)", {kKeyEsc})
      .Expect(1, 43, "C:UNITA.PAS")
      .Expect(1, 7, Position(6, 5), {kAltF7})
      .Shows("No earlier messages", {kKeyEsc, kAltC})
      .Type("e")
      .Shows(" Messages of the last build ")
      .Shows("UNITB.PAS(9,18)" + std::string(14, ' ') + "Error 5000: Identifier not found \"z\".",
             {kDown, kDown, kKeyEnter})
      .Shows("3 of 3  UNITB.PAS(9,18)", {kKeyEsc})
      .Expect(1, 43, "C:UNITB.PAS")
      .Expect(1, 7, Position(9, 18))
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_FALSE(drive.Exists("tpc.msg")) << "read once and gone";
}

TEST(MessageWalk, ACleanBuildWithANoteIsSuccessfulAndCountsIt) {
  TempDrive drive;
  Session s(Program(drive, kUnitBCleanPas));
  Started(s)
      .Keys({kF9})
      .Shows("Compile succesful")
      .Shows("1 note: Alt-F8 next, Alt-F7 previous", {kKeyEsc, kKeyEsc, kKeyEsc})
      // The bottom row says it again in the editor.
      .Shows("1 note: Alt-F8 next, Alt-F7 previous", {kAltF8})
      .Shows("1 of 1  UNITA.PAS(6,5)", {kKeyEsc})
      .Expect(1, 7, Position(6, 5))
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// Before any build, and after a compiler that is not the stand-in, there is nothing to walk.
TEST(MessageWalk, WithoutABuildTheKeysSaySo) {
  TempDrive drive;
  drive.Write("p.pas", "program p;\r\nbegin\r\nend.\r\n");
  Session s(drive);
  s.FirstStart("p.pas")
      .Keys({kKeyEsc, kAltF8})
      .Shows("No messages from the last build", {kKeyEsc, kAltC})
      .Type("e")
      .Shows("No messages from the last build", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

}  // namespace
}  // namespace korvan
