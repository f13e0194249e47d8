// The compile cycle on the real compiler: Make from the editor, and the cursor on the error's
// character with the message shown; a clean compile; a run-time error found by its address.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kF9 = 0x4300, kAltR = 0x1300, kAltC = 0x2E00, kAltL = 0x2600;

// The editor's status: "Line L    Col C".
std::string Position(int line, int col) {
  std::string l = std::to_string(line);
  return "Line " + l + std::string(5 - l.size(), ' ') + "Col " + std::to_string(col);
}

struct ErrorCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // the first is edited
  std::string message;
  std::string shownFile;  // the window's name on the status row
  int line, col;          // where the cursor lands, as the status row counts
};

TEST(CompileCycle, MakeLandsOnTheErrorsCharacter) {
  const std::string eighty = "  i :=" + std::string(73, ' ') + "x;";  // x in column 80
  // The caret past column 80 wraps, in a UTF-8 file after more bytes than characters.
  const std::string ninetySix = "  i :=" + std::string(89, ' ') + "x;";
  std::string umlauts = "{";
  for (int i = 0; i < 50; ++i) umlauts += "\xc3\xa4";
  umlauts += "} i :=" + std::string(8, ' ') + "x;";  // x at character 66, byte 116
  const std::vector<ErrorCase> cases = {
      {"unknown identifier after a TAB",
       {{"prog.pas", "program p;\r\nvar i: integer;\r\nbegin\r\n\ti := x;\r\nend.\r\n"}},
       "Error 5000: Identifier not found \"x\".",
       "C:PROG.PAS",
       4,
       14},
      {"missing semicolon",
       {{"prog.pas", "program q;\r\nbegin\r\n  writeln(1)\r\n  writeln(2);\r\nend.\r\n"}},
       "Error 2003: Syntax error, \";\" expected",
       "C:PROG.PAS",
       4,
       3},
      {"error at column 80",
       {{"prog.pas", "program c;\r\nvar i: integer;\r\nbegin\r\n" + eighty + "\r\nend.\r\n"}},
       "Identifier not found \"x\"",
       "C:PROG.PAS",
       4,
       80},
      {"error at column 96",
       {{"prog.pas", "program c;\r\nvar i: integer;\r\nbegin\r\n" + ninetySix + "\r\nend.\r\n"}},
       "Identifier not found \"x\"",
       "C:PROG.PAS",
       4,
       96},
      {"error past column 80 of a UTF-8 line, at byte 116",
       {{"prog.pas", "program u;\nvar i: integer;\nbegin\n" + umlauts + "\nend.\n"}},
       "Identifier not found \"x\"",
       "C:PROG.PAS",
       4,
       66},
      {"after accents in a UTF-8 file, counted in bytes by the compiler",
       {{"prog.pas",
         "program u;\nvar i: integer;\nbegin\n  {\xc3\xa4\xc3\xb6\xe2\x94\x80} i := x;\nend.\n"}},
       "Identifier not found \"x\"",
       "C:PROG.PAS",
       4,
       14},
      {"error in an include file that is not loaded",
       {{"prog.pas", "program s;\r\nvar x: integer;\r\nbegin\r\n{$I part.inc}\r\nend.\r\n"},
        {"part.inc", "x := 1;\r\nx := ;\r\n"}},
       "Error 3203: Illegal expression.",
       "C:PART.INC",
       2,
       6},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrive drive;
    for (const auto& [name, text] : c.files) drive.Write(name, text);
    Session s(drive);
    s.FirstStart("prog.pas")
        .Keys({kKeyEsc})
        .Keys({kF9})
        // The window's top line is whole behind the message, its options included.
        .Expect(1, 71, "BAK Auto")
        .Shows(c.message, {kKeyEsc})
        .Expect(1, 7, Position(c.line, c.col))
        .Expect(1, 43, c.shownFile)
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
}

// An error in a file another window holds: that window is current, and its number is on the
// bottom row while the message is shown.
TEST(CompileCycle, AnErrorInAnotherWindowsFileShowsThatWindowsNumber) {
  TempDrive drive;
  drive.Write("prog.pas", "program s;\r\nvar x: integer;\r\nbegin\r\n{$I part.inc}\r\nend.\r\n");
  drive.Write("part.inc", "x := 1;\r\nx := ;\r\n");
  Session s(drive);
  s.FirstStart("prog.pas")
      .Keys({kKeyEsc})
      .Keys({kF4})
      .Type("part.inc\r")
      .Keys({kF6})
      .Expect(1, 43, "C:PROG.PAS")
      .Expect(25, 1, "1 ", {kF9})
      .Shows("Error 3203: Illegal expression.")
      .Expect(25, 1, "2 ", {kKeyEsc})
      .Expect(1, 43, "C:PART.INC")
      .Expect(25, 1, "2 ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(CompileCycle, CleanCompileIsReportedAndLeavesTheProgram) {
  TempDrive drive;
  drive.Write("prog.pas", "program p;\r\nbegin\r\n  writeln('ok');\r\nend.\r\n");
  Session s(drive);
  s.FirstStart("prog.pas").Keys({kKeyEsc}).Keys({kF9}).Shows("Compile succesful", {kKeyEsc}).Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_TRUE(drive.Exists("prog"));
  EXPECT_EQ(drive.Read("tpc.cfg").substr(0, 12), "/M\r\n/L\r\n/V\r\n");
}

// The program fails at run time; the address it prints, typed into Find error, gives its line.
TEST(CompileCycle, RunTimeErrorAddressFindsItsSourceLine) {
  TempDrive drive;
  drive.Write("r.pas",
              "program r;\r\nvar a: array[1..3] of integer; i: integer;\r\nbegin\r\n  i := 5;\r\n"
              "  a[i] := 1;\r\n  writeln(a[i]);\r\nend.\r\n");
  Session s(drive);
  std::string address;
  s.FirstStart("r.pas")
      .Keys({kKeyEsc})
      .Keys({kF9})
      .Shows("Compile succesful", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc})
      .Keys({kAltR})
      .Shows("Run command line: C:\\R.EXE", {kKeyEnter})
      .Step([&] {
        std::string screen = s.Screen();
        size_t at = screen.find("Runtime error 201 at $");
        ASSERT_NE(at, std::string::npos) << screen;
        unsigned long long value = std::stoull(screen.substr(at + 22, 16), nullptr, 16);
        char text[16];
        std::snprintf(text, sizeof text, "%04llX%04llX", (value >> 16) & 0xFFFF, value & 0xFFFF);
        address = text;
        s.host().Keys({kKeyEsc, kAltC});
        s.host().Type("f");
      })
      .Step([&] {
        EXPECT_NE(s.Screen().find("Use hex notation"), std::string::npos) << s.Screen();
        s.host().Type(address + "\r");
        s.host().Type("m");
      })
      .Shows("Make command line: C:\\R.PAS", {kKeyEnter})
      .Shows("Target address found.", {kKeyEsc})
      .Expect(1, 7, Position(5, 3))
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_NE(drive.Read("tpc.cfg").find("/F"), std::string::npos);
}

// The error is in a file whose window holds fewer lines than the file on disk (its changes
// are not saved, by its save option): the cursor goes to the end of the text.
TEST(CompileCycle, AnErrorPastTheEndOfTheLoadedTextGoesToItsEnd) {
  constexpr KeyStroke kDown = 0x5000, kAltO = 0x1800;
  TempDrive drive;
  drive.Write("main.pas", "program m;\r\nvar x: integer;\r\nbegin\r\n{$I part.inc}\r\nend.\r\n");
  drive.Write("part.inc", "x := 1;\r\nx := 2;\r\nx := 3;\r\nx := ;\r\n");
  Session s(drive);
  s.FirstStart("main.pas")
      .Keys({kKeyEsc})
      .Keys({kF4})
      .Type("part.inc\r")
      .Expect(1, 43, "C:PART.INC", {kAltO})
      .Type("e")
      .Keys({kDown, kDown, kKeyEnter})
      .Shows("A. Change for just this window")
      .Type("a")
      .Keys({kKeyEsc})
      .Keys({kKeyEsc})
      .Keys({kCtrlY, kCtrlY})
      .Expect(1, 7, Position(1, 1), {kF6})
      .Expect(1, 43, "C:MAIN.PAS", {kF9})
      .Shows("Error 3203: Illegal expression.", {kKeyEsc})
      .Expect(1, 43, "C:PART.INC")
      .Expect(1, 7, Position(3, 1))
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("part.inc"), "x := 1;\r\nx := 2;\r\nx := 3;\r\nx := ;\r\n");
}

// A compiler other than TPC gets the file as a host path, no switch file, and its screen left
// as it is, with the settings saved before it runs.
TEST(CompileCycle, AnotherCompilerRunsLikeAnyTool) {
  TempDrive drive;
  drive.Write("prog.pas", "program p;\r\nbegin\r\nend.\r\n");
  drive.Write("mycc", "#!/bin/sh\necho \"mycc got $1\"\n");
  chmod(drive.Path("mycc").c_str(), 0755);
  Session s(drive);
  s.FirstStart("prog.pas")
      .Keys({kAltL})
      .Type("fc")
      .Shows("Compiler file name : ")
      .Type("mycc\r")
      .Shows("Compiler file name : C:\\MYCC.EXE", {kKeyEsc, kKeyEsc, kKeyEsc})
      .Keys({kF9})
      .Step([&] {
        std::string screen = s.Screen();
        EXPECT_NE(screen.find("mycc got " + drive.Path("prog.pas")), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Compile succesful"), std::string::npos) << screen;
        EXPECT_TRUE(drive.Exists("korvan.cfg"));
        s.host().Keys({kKeyEsc});
      })
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_FALSE(drive.Exists("tpc.cfg"));
}

TEST(CompileCycle, AnAddressOutsideTheProgramIsAnError) {
  TempDrive drive;
  drive.Write("prog.pas", "program p;\r\nbegin\r\nend.\r\n");
  Session s(drive);
  s.FirstStart("prog.pas")
      .Keys({kAltC})
      .Type("f")
      .Shows("Use hex notation", {kKeyEnter})
      .Type("m")
      .Shows("Make command line: C:\\PROG.PAS", {kKeyEnter})
      .Shows("Error 0: Target address not found.")
      .Shows("(Find Error: 0000:0000)", {kKeyEsc})
      .Expect(1, 7, Position(1, 1))
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

}  // namespace
}  // namespace korvan
