// A run-time error after Run: its line read from the screen, its meaning, and the box whose
// Enter finds its statement on the real compiler, with Find error as it was afterwards.
#include "compiler/runtime_error.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/pascal_program.h"
#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

// A program's run-time error is followed from its text on the screen to the cursor on its
// statement. The first test checks the parsing of the line and the meanings alone. The others
// build a faulty program in a session, run it and answer the box: Enter starts a search by
// compiling again, Esc does not. The switch file left on the drive shows which of the two
// happened, as the search leaves a /F line in it.
constexpr KeyStroke kF9 = 0x4300, kAltR = 0x1300, kAltC = 0x2E00;

// The text may start anywhere in the row and blanks may follow it, but the case of its letters
// counts. The address is hexadecimal after a $, and 17 digits are refused, being more than 64 bits
// hold.
TEST(RuntimeError, TheLineIsReadWhereverItStands) {
  struct Case {
    std::string row;
    bool found;
    int number;
    uint64_t address;
  } cases[] = {
      {"Runtime error 200 at $0000000000401166", true, 200, 0x401166},
      {"sum is 3 Runtime error 201 at $00401A2B  ", true, 201, 0x401A2B},
      {"Runtime error 2 at $ff", true, 2, 0xFF},
      {"Runtime error 200 at $", false},
      {"Runtime error at $401166", false},
      {"Runtime error 200 at 401166", false},
      {"Runtime error 200 at $12345678901234567", false},
      {"runtime error 200 at $401166", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::optional<RuntimeError> e = ReadRuntimeError(c.row);
    // An assertion that ends the test here keeps the reads below from an empty result; cases with
    // nothing to find then skip them.
    ASSERT_EQ(e.has_value(), c.found) << c.row;
    if (!e) continue;
    EXPECT_EQ(e->number, c.number) << c.row;
    EXPECT_EQ(e->address, c.address) << c.row;
  }
  EXPECT_EQ(RuntimeErrorMeaning(200), "Division by zero");
  EXPECT_EQ(RuntimeErrorMeaning(216), "General protection fault");
  EXPECT_EQ(RuntimeErrorMeaning(999), "");
}

struct RunCase {
  const char* what;
  std::string source;
  std::string box;
  int line, col;
};

TEST(RuntimeError, EnterFindsTheStatementAndFindErrorIsAsItWas) {
  const RunCase cases[] = {
      {"division by zero",
       "program d;\r\nvar a, b: integer;\r\nbegin\r\n  a := 1;\r\n  b := 0;\r\n"
       "  writeln(a div b);\r\nend.\r\n",
       "Runtime error 200: Division by zero", 6, 3},
      {"range check",
       "program r;\r\nvar a: array[1..3] of integer; i: integer;\r\nbegin\r\n  i := 5;\r\n"
       "  a[i] := 1;\r\n  writeln(a[i]);\r\nend.\r\n",
       "Runtime error 201: Range check error", 5, 3},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrive drive;
    drive.Write("p.pas", c.source);
    Session s(drive);
    s.FirstStart("p.pas")
        .Keys({kKeyEsc, kF9})
        .Shows("Compile succesful", {kKeyEsc, kKeyEsc, kKeyEsc, kAltR})
        .Shows("Run command line: C:\\P.EXE", {kKeyEnter})
        .Shows(c.box)
        .Shows("Press <Enter> to find it, <Esc> to continue...", {kKeyEnter})
        .Shows("Target address found.", {kKeyEsc})
        .Expect(1, 7, Position(c.line, c.col), {kAltC})
        .Shows("Find error        Off", {kKeyEsc, kKeyEsc})
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
    // The sign line /$F- does not match, because the $ parts its slash from the F.
    EXPECT_NE(drive.Read("tpc.cfg").find("/F"), std::string::npos) << "the search used /F";
  }
}

TEST(RuntimeError, EscLeavesWithoutACompile) {
  TempDrive drive;
  drive.Write("p.pas",
              "program d;\r\nvar a, b: integer;\r\nbegin\r\n  a := 1;\r\n  b := 0;\r\n"
              "  writeln(a div b);\r\nend.\r\n");
  Session s(drive);
  s.FirstStart("p.pas")
      .Keys({kKeyEsc, kF9})
      .Shows("Compile succesful", {kKeyEsc, kKeyEsc, kKeyEsc, kAltR})
      .Shows("Run command line: C:\\P.EXE", {kKeyEnter})
      .Shows("Runtime error 200: Division by zero", {kKeyEsc})
      .Step([&] {
        // Both texts must be gone before the Esc keys are sent, so the step checks the screen
        // first.
        EXPECT_EQ(s.Screen().find("Runtime error 200: Division"), std::string::npos) << s.Screen();
        EXPECT_EQ(s.Screen().find("Target address"), std::string::npos) << s.Screen();
        s.host().Keys({kKeyEsc, kKeyEsc});
      })
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  // The last compile was the one F9 started, which had no address to look for.
  EXPECT_EQ(drive.Read("tpc.cfg").find("/F"), std::string::npos);
}

}  // namespace
}  // namespace korvan
