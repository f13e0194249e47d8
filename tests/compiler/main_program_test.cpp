// The main program: set from the command line or the Compile menu, kept in KORVAN.INI, and
// built, run and debugged from a unit's window; a unit's error opens in a window of its own.
#include <gtest/gtest.h>

#include <string>

#include "compiler/pascal_program.h"
#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

const std::string kMainOff = "maIn" + std::string(14, ' ') + "Off";
constexpr KeyStroke kF9 = 0x4300, kAltR = 0x1300, kAltD = 0x2000, kAltC = 0x2E00;

MachineConfig WithMain(const TempDrive& drive, std::string main) {
  MachineConfig c = TestConfig(drive);
  c.startFiles = {"unita.pas"};
  c.mainFile = std::move(main);
  return c;
}

void WriteProgram(TempDrive& drive) {
  drive.Write("main.pas", kMainPas);
  drive.Write("unita.pas", kUnitAPas);
  drive.Write("unitb.pas", kUnitBPas);
}

TEST(MainProgram, MakeFromAUnitsWindowBuildsTheMainProgram) {
  TempDrive drive;
  WriteProgram(drive);
  Session s(WithMain(drive, drive.Path("main.pas")));
  s.Keys({kKeyEsc})
      .Keys({kKeyEnter})
      .NoMacroFile()
      .Keys({kKeyEsc})
      .Expect(1, 43, "C:UNITA.PAS", {kAltC})
      .Type("m")
      .Shows("Make command line: C:\\MAIN.PAS", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc, kF9})
      .Shows("Error 5000: Identifier not found \"y\".", {kKeyEsc})
      // The unit no window held has a window of its own; the unit's window keeps its file.
      .Expect(1, 43, "C:UNITB.PAS")
      .Expect(1, 7, Position(8, 21), {kF6})
      .Expect(1, 43, "C:UNITA.PAS", {kAltR})
      .Shows("Run command line: C:\\MAIN.EXE", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc, kAltD})
      .Shows("Debug command line: C:\\MAIN", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("korvan.ini"), "main program = C:\\MAIN.PAS\n");
  EXPECT_EQ(drive.Read("unita.pas"), kUnitAPas);
}

// Compile stays with the window's own file: a unit is compiled alone.
TEST(MainProgram, CompileTakesTheWindowsOwnFile) {
  TempDrive drive;
  WriteProgram(drive);
  Session s(WithMain(drive, "main.pas"));
  s.Keys({kKeyEsc})
      .Keys({kKeyEnter})
      .NoMacroFile()
      .Keys({kAltC})
      .Type("c")
      .Shows("Compile command line: C:\\UNITA.PAS", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// The Compile menu's item: its label, a name typed, a file that does not exist refused, and an
// empty answer turning it off; each change is in KORVAN.INI at once.
TEST(MainProgram, TheCompileMenuSetsAndClearsIt) {
  TempDrive drive;
  WriteProgram(drive);
  drive.Write("korvan.ini", "; kept\nsyntax colours = off\n");
  Session s(drive);
  std::string kept;
  s.FirstStart("unita.pas")
      .Keys({kAltC})
      .Shows(kMainOff)
      .Type("i")
      .Shows("Main program: C:\\UNITA.PAS", {kCtrlY})
      .Type("nothere\r")
      .Shows("File doesn't exist", {kKeyEsc})
      .Shows(kMainOff)
      .Type("i")
      .Keys({kCtrlY})
      .Type("main\r")
      .Shows("maIn" + std::string(9, ' ') + "MAIN.PAS")
      .Step([&] {
        kept = drive.Read("korvan.ini");
        s.host().Type("i");
      })
      .Shows("Main program: C:\\MAIN.PAS", {kCtrlY, kKeyEnter})
      .Shows(kMainOff)
      .Type("m")
      .Shows("Make command line: C:\\UNITA.PAS", {kKeyEnter})
      .Shows("Compile succesful", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(kept, "; kept\nsyntax colours = off\nmain program = C:\\MAIN.PAS\n");
  EXPECT_EQ(drive.Read("korvan.ini"), "; kept\nsyntax colours = off\nmain program = \n");
}

// A name DOS cannot reach is reported and leaves the setting as the file had it.
TEST(MainProgram, AMainFileDosCannotReachIsReported) {
  TempDrive drive;
  WriteProgram(drive);
  drive.Write("korvan.ini", "main program = main.pas\n");
  Session s(WithMain(drive, "\xE4\xB8\xAD.pas"));
  s.Keys({kKeyEsc})
      .Shows("Error accessing the file", {kKeyEsc})
      .Keys({kKeyEnter})
      .NoMacroFile()
      .Keys({kAltC})
      .Type("m")
      .Shows("Make command line: C:\\MAIN.PAS", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

}  // namespace
}  // namespace korvan
