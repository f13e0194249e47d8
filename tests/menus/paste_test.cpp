// A bracketed paste, as the terminal's bytes, into the editor and into a line input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kCtrlV = 0x2F16, kEnd = 0x4F00;

std::string Pasted(const std::string& text) {
  return "\x1b[200~" + text + "\x1b[201~";
}

TEST(Paste, IndentedTextGoesInAsItStandsAndTheModesComeBack) {
  struct Case {
    bool overwrite;     // the buffer was in overwrite mode before the paste
    const char* modes;  // the status row's modes after it
    std::vector<KeyStroke> typed;
    const char* tail;  // the last line as the typed keys leave it
  };
  const Case cases[] = {
      // Auto-indent is back: a typed Enter indents the new line.
      {false, "Insert Indent", {kEnd, kKeyEnter, KeyForChar('z')}, "  end.\r\n  z\r\n"},
      // Overwrite is back: a typed character replaces one.
      {true, "       Indent", {KeyForChar('x')}, "x end.\r\n"},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    drive.Write("prog.pas", "  end.\r\n");
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc});
    if (c.overwrite) s.Keys({kCtrlV});
    s.Step([&] { s.host().Input(Pasted("  if a then\n    b;\r\n\tc;\n")); })
        .Expect(1, 7, std::string("Line 4    Col 1   ") + c.modes)
        .Step([&] {
          for (KeyStroke k : c.typed) s.host().Keys({k});
        })
        .Keys({kF2})
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << c.overwrite;
    EXPECT_EQ(drive.Read("prog.pas"), std::string("  if a then\r\n    b;\r\n\tc;\r\n") + c.tail)
        << "overwrite " << c.overwrite;
  }
}

TEST(Paste, ALineInputTakesTheFirstLine) {
  TempDrive drive;
  drive.Write("prog.pas", "text\r\n");
  Session s(drive);
  s.Keys({kKeyEsc})
      .Keys({kKeyEnter})
      .NoMacroFile()
      .Expect(3, 3, "File to edit: *.PAS", {kCtrlY})
      .Step([&] { s.host().Input(Pasted("prog.pas\nother.pas\n")); })
      .Expect(3, 3, "File to edit: PROG.PAS ", {kKeyEnter})
      .Keys({kKeyEsc})
      .Expect(1, 43, "C:PROG.PAS")
      .Expect(2, 1, "text ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(Paste, MenusAndBoxesTakeNoneOfIt) {
  TempDrive drive;
  drive.Write("prog.pas", "text\r\n");
  Session s(drive);
  s.FirstStart("prog.pas")
      .Step([&] { s.host().Input(Pasted("fl\nx")); })
      .Expect(25, 18, "Load/save files")  // the bar as it was, no pull-down opened
      .Expect(2, 1, "text ")
      .Keys({kAltX})
      .Step([&] { s.host().Input(Pasted("n")); })
      .Shows("Verify exit", {KeyForChar('y')});
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(Paste, APasteLargerThanTheBufferStopsAtItsLimitWithTheMessage) {
  TempDrive drive;
  drive.Write("big.pas", "");
  std::string line(63, 'w');
  std::string text;
  while (text.size() < 70000) text += "  " + line + "\n";
  Session s(drive);
  std::string screen;
  s.FirstStart("big.pas")
      .Keys({kKeyEsc})
      .Step([&] { s.host().Input(Pasted(text)); })
      .Shows("ERROR: Out of space", {kKeyEsc})
      .Step([&] {
        screen = s.Screen();
        s.host().Keys({kF2});
      })
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  // The rows above the cursor's show whole lines; the cursor's line holds what fitted of its
  // line, and F2 saves it with the rest.
  size_t rows = 0;
  for (size_t at = screen.find('\n') + 1; at < screen.size() && rows < 21; ++rows) {
    EXPECT_EQ(screen.substr(at, 67), "  " + line + "  ") << "row " << rows + 2 << "\n" << screen;
    at = screen.find('\n', at) + 1;
  }
  std::string saved = drive.Read("big.pas");
  std::string asCrLf;
  for (char ch : text) asCrLf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // Filled up to the limit (62968, the sentinel's place), short of a line end at most.
  EXPECT_GE(saved.size(), 62965u);
  EXPECT_LE(saved.size(), 62967u);
  EXPECT_EQ(saved, asCrLf.substr(0, saved.size()))
      << "what fitted is the start of the paste, unchanged";
  const std::string last = saved.substr(saved.rfind('\n') + 1);
  size_t row23 = 0;
  for (int row = 1; row < 23; ++row) row23 = screen.find('\n', row23) + 1;
  EXPECT_EQ(screen.substr(row23, 80), last + std::string(80 - last.size(), ' ')) << screen;
}

}  // namespace
}  // namespace korvan
