// The mouse, as SGR reports in the terminal's bytes, in the menus, the boxes and the editor.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kF10 = 0x4400;

std::string Click(int row, int col) {
  return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + "M\x1b[<0;" +
         std::to_string(col) + ";" + std::to_string(row) + "m";
}

std::string Wheel(bool down, int row, int col) {
  return "\x1b[<" + std::string(down ? "65;" : "64;") + std::to_string(col) + ";" +
         std::to_string(row) + "M";
}

// Where `text` first shows on the screen: row and column from 1 (0, 0 when nowhere).
std::pair<int, int> Locate(Session& s, const std::string& text) {
  std::string screen = s.Screen();
  size_t at = screen.find(text);
  if (at == std::string::npos) return {0, 0};
  size_t rowStart = screen.rfind('\n', at);
  int row = 1;
  for (size_t k = 0; k < at; ++k) row += screen[k] == '\n';
  int col = static_cast<int>(at - (rowStart == std::string::npos ? 0 : rowStart + 1)) + 1;
  return {row, col};
}

// A click on what shows `text` (its first character).
void ClickOn(Session& s, const std::string& text) {
  auto [row, col] = Locate(s, text);
  ASSERT_NE(row, 0) << text << "\n" << s.Screen();
  s.host().Input(Click(row, col));
}

// one.pas in window 1 and two.pas in window 2, which is current, both in the editor.
Session& TwoWindows(Session& s, const TempDrive& drive, const std::string& first) {
  drive.Write("one.pas", first);
  drive.Write("two.pas", "second\r\n");
  return s.FirstStart("one.pas").Keys({kKeyEsc}).Keys({kF4}).Type("two.pas\r");
}

TEST(Mouse, ClicksOpenThePullDownsChooseItemsAndEscapeOutside) {
  TempDrive drive;
  Session s(drive);
  TwoWindows(s, drive, "first\r\n")
      .Keys({kF10})
      .Step([&] { ClickOn(s, "File"); })
      .Expect(25, 35, "Load a file")  // the File pull-down is open, its first item current
      .Step([&] { ClickOn(s, "Window"); })
      .Expect(25, 29, "Open another edit buffer")
      .Step([&] { ClickOn(s, "Pick"); })
      .Shows("Choose file to goto")
      .Step([&] { ClickOn(s, "A. C:\\ONE.PAS"); })
      .Keys({kKeyEsc, kKeyEsc})
      .Expect(1, 43, "C:ONE.PAS")
      .Keys({kF10})
      .Step([&] { ClickOn(s, "Search"); })
      .Step([&] { s.host().Input(Click(20, 70)); })  // outside the pull-down: Esc
      .Expect(1, 1, "   File  Window  Edit  Search")
      .Expect(2, 1, "first ")                        // the pull-down closed, the bar still there
      .Step([&] { s.host().Input(Click(20, 70)); })  // outside every box: Esc, to the editor
      .Expect(1, 43, "C:ONE.PAS")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(Mouse, AClickInTheTextPutsTheCursorThereAndTheWheelScrolls) {
  TempDrive drive;
  std::string text;
  for (int k = 1; k <= 60; ++k) text += "line " + std::to_string(k) + "\r\n";
  text += "short\r\n\tx\r\n";
  drive.Write("prog.pas", text);
  Session s(drive);
  struct Case {
    std::string input;
    const char* status;  // the status row from column 7
    const char* top;     // the window's first text row
  };
  const Case cases[] = {
      {Click(5, 3), "Line 4    Col 3 ", "line 1 "},
      {Click(2, 1), "Line 1    Col 1 ", "line 1 "},
      {Click(10, 40), "Line 9    Col 40", "line 1 "},  // beyond the end of the line
      {Wheel(true, 12, 12), "Line 9    Col 40", "line 4 "},
      {Wheel(true, 12, 12), "Line 9    Col 40", "line 7 "},
      {Wheel(false, 12, 12), "Line 9    Col 40", "line 4 "},
      {Click(1, 20), "Line 9    Col 40", "line 4 "},  // the status row: nothing
  };
  s.FirstStart("prog.pas").Keys({kKeyEsc});
  for (const Case& c : cases) {
    s.Step([&s, input = c.input] { s.host().Input(input); })
        .Expect(1, 7, c.status)
        .Expect(2, 1, c.top);
  }
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("prog.pas"), text) << "the mouse never types";
}

TEST(Mouse, AClickPutsANoticeAway) {
  TempDrive drive;
  Session s(drive);
  s.Expect(11, 16, "The configuration file KORVAN.CFG was not found.")
      .Step([&] { s.host().Input(Click(11, 20) + Wheel(true, 3, 3)); })
      .Expect(12, 32, "KORVAN version 1.0")
      .Step([&] { s.host().Input(Click(1, 1)); })
      .NoMacroFile()
      .Expect(3, 3, "File to edit: *.PAS", {kKeyEsc})
      .Keys({kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(Mouse, AClickInTheWindowBehindAHalfWindowMakesItCurrent) {
  TempDrive drive;
  Session s(drive);
  TwoWindows(s, drive, "first\r\nfirst again\r\n")
      .Keys({kF5})
      .Expect(13, 43, "C:TWO.PAS")
      .Step([&] { s.host().Input(Click(3, 7)); })
      .Expect(1, 7, "Line 2    Col 7 ")
      .Expect(1, 43, "C:ONE.PAS")
      // Window one is current and full screen now: a click below its text stops at its end.
      .Step([&] { s.host().Input(Click(14, 3)); })
      .Expect(1, 7, "Line 3    Col 3 ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// With a third window between them in F6's order, the click still lands in the window drawn
// under it, and what is typed next goes there.
TEST(Mouse, AClickBehindAHalfWindowSkipsTheWindowsF6PassesOnTheWay) {
  TempDrive drive;
  drive.Write("three.pas", "third\r\n");
  Session s(drive);
  TwoWindows(s, drive, "first\r\nfirst again\r\n")
      .Keys({kF4})
      .Type("three.pas\r")
      .Keys({kF5})  // three is a half window over two; F6 from three goes to one first
      .Expect(13, 43, "C:THREE.PAS")
      .Expect(2, 1, "second ")
      .Step([&] { s.host().Input(Click(2, 4)); })
      .Expect(1, 7, "Line 1    Col 4 ")
      .Expect(1, 43, "C:TWO.PAS")
      .Type("Z")
      .Expect(2, 1, "secZond ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("one.pas"), "first\r\nfirst again\r\n");
  EXPECT_EQ(drive.Read("two.pas"), "secZond\r\n");
}

}  // namespace
}  // namespace korvan
