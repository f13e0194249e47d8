// The build's messages on the real compiler: Alt-F8 and Alt-F7 walk them across two files, the
// Compile menu lists them, and a clean compile with a note says "Compile succesful" and counts
// it on the bottom row.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// A file of the user's named TPC.MSG is never read, replaced or deleted.
TEST(MessageWalk, NextAndPreviousGoThroughEveryMessageInOrder) {
  TempDrive drive;
  const std::string users = "Error\t1\t1\tMAIN.PAS\t1\tmine\r\nmy notes\r\n";
  drive.Write("Tpc.Msg", users);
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
      .Shows("1 of 3  UNITA.PAS(6,5)")
      .Expect(25, 1, "1 ", {kKeyEsc})  // the number of the window the message is in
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
  EXPECT_EQ(drive.Read("Tpc.Msg"), users);
}

// A message file that an earlier compile left in the directory is not this build's.
TEST(MessageWalk, ACleanBuildWithANoteIsSuccessfulAndCountsIt) {
  TempDrive drive;
  const std::string earlier =
      std::string(kBuildMessageSignature) + "Error\t1\t1\tMAIN.PAS\t1\tearlier\n";
  drive.Write("TPC.MSG", earlier);
  Session s(Program(drive, kUnitBCleanPas));
  Started(s)
      .Keys({kF9})
      .Shows("Compile succesful")
      .Shows("1 note: Alt-F8 next, Alt-F7 previous", {kKeyEsc, kKeyEsc, kKeyEsc})
      // The bottom row says it again in the editor.
      .Shows("1 note: Alt-F8 next, Alt-F7 previous", {kAltF8})
      .Shows("1 of 1  UNITA.PAS(6,5)", {kKeyEsc})
      .Expect(1, 7, Position(6, 5), {kAltF8})
      .Shows("No more messages", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("TPC.MSG"), earlier);
}

// A compiler that prints nothing on the screen and leaves odd messages: a file that is not
// there, a name with blanks, no file at all, a line past the end and a column past its line.
// Each is shown; none opens a file other than its own, and the window keeps its text.
TEST(MessageWalk, OddMessagesOpenNoWrongFile) {
  TempDrive drive;
  drive.Write("p.pas", "program p;\r\nbegin\r\nend.\r\n");
  drive.Write(
      "tpc.exe",
      "#!/bin/sh\nprintf 'korvan-tpc build messages 1\\nError\\t3\\t1\\tNOSUCH.PAS\\t1\\tgone\\n"
      "Warning\\t1\\t1\\tMY UNIT.PAS\\t2\\tblanks\\n"
      "Hint\\t0\\t0\\t\\t3\\tnowhere\\n"
      "Note\\t60000\\t1\\tP.PAS\\t4\\tpast the end\\n"
      "Note\\t2\\t999\\tP.PAS\\t5\\tpast the line\\n"
      "garbage\\n' > \"$KORVAN_BUILD_MESSAGES\"\n");
  chmod(drive.Path("tpc.exe").c_str(), 0755);
  Session s(drive);
  s.FirstStart("p.pas")
      .Keys({kKeyEsc, kF9})
      .Shows("Compile succesful")
      .Shows("1 error, 1 warning, 2 notes, 1 hint", {kKeyEsc, kKeyEsc, kKeyEsc, kAltF8})
      .Shows("Error 1: gone.")
      .Shows("(unable to locate error)", {kKeyEsc, kAltF8})
      .Shows("Warning 2: blanks.")
      .Shows("(unable to locate error)", {kKeyEsc, kAltF8})
      .Shows("Hint 3: nowhere.")
      .Shows("(unable to locate error)", {kKeyEsc})
      .Expect(1, 43, "C:P.PAS", {kAltF8})
      .Shows("Note 4: past the end.", {kKeyEsc})
      .Expect(1, 7, Position(4, 1), {kAltF8})
      .Shows("5 of 5  P.PAS(2,999)", {kKeyEsc})
      .Expect(1, 7, Position(2, 6))
      .Expect(2, 1, "program p;")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("p.pas"), "program p;\r\nbegin\r\nend.\r\n");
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

// With nowhere to keep the messages a compile shows its first error as always, the walk holds
// that one alone, and the bottom row says once why.
TEST(MessageWalk, WithoutAPrivateDirectoryTheFirstErrorStaysAndItIsSaidOnce) {
  TempDrive drive;
  MachineConfig c = Program(drive, kUnitBPas);
  c.temporaryDirectory = drive.Path("missing");
  const std::string note = "The build's messages could not be kept: no private temporary directory";
  Session s(c);
  Started(s)
      .Keys({kF9})
      .Shows("Error 5000: Identifier not found \"y\".", {kKeyEsc})
      .Shows(note)
      .Expect(1, 7, Position(8, 21), {kAltF8})
      .Shows("No more messages", {kKeyEsc, kF9})
      .Shows("Error 5000: Identifier not found \"y\".", {kKeyEsc})
      .Step([&] { EXPECT_EQ(s.Screen().find(note), std::string::npos) << s.Screen(); })
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_FALSE(drive.Exists("tpc.msg"));
}

}  // namespace
}  // namespace korvan
