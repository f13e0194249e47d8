// Syntax colours from the Options menu: on for the Pascal windows at once, kept in KORVAN.INI,
// and on again after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/pascal_syntax.h"
#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

MachineConfig Named(const TempDrive& drive, std::vector<std::string> files) {
  MachineConfig c = TestConfig(drive);
  c.startFiles = std::move(files);
  return c;
}

// The attributes of the first `count` cells of screen row 2, the window's first text row.
std::vector<uint8_t> FirstRowColours(Session& s, int count) {
  std::vector<uint8_t> attrs;
  for (int col = 1; col <= count; ++col) attrs.push_back(s.machine().video.At(2, col).attr);
  return attrs;
}

constexpr const char* kLine = "begin { note } end.";

// What the Pascal window's first row shows in colours: begin, the comment, end, a blank after a
// word in the word's colour.
std::vector<uint8_t> Coloured(uint8_t normal) {
  std::vector<uint8_t> attrs(19, normal);
  for (int col : {0, 1, 2, 3, 4, 5, 15, 16, 17}) {
    attrs[col] = SyntaxAttribute(normal, SyntaxClass::kKeyword);
  }
  for (int col = 6; col <= 14; ++col) attrs[col] = SyntaxAttribute(normal, SyntaxClass::kComment);
  return attrs;
}

TEST(SyntaxColours, OptionsItemTurnsThemOnAndTheChoiceSurvivesARestart) {
  TempDrive drive;
  drive.Write("demo.pas", std::string(kLine) + "\n");
  drive.Write("notes.txt", std::string(kLine) + "\n");
  uint8_t normal = 0;
  std::vector<uint8_t> before, pascal, notes;
  {
    Session s(Named(drive, {"notes.txt", "demo.pas"}));
    s.Keys({kKeyEsc})
        .Expect(12, 32, "KORVAN version 1.0", {kKeyEnter})
        .NoMacroFile()
        .Keys({kKeyEsc})
        .Expect(2, 1, kLine)
        .Step([&] {
          normal = s.machine().video.At(2, 1).attr;
          before = FirstRowColours(s, 19);
          s.host().Keys({kAltO});
        })
        .Shows("Syntax colours      Off", {KeyForChar('y')})
        .Shows("Syntax colours      On ", {kKeyEsc, kKeyEsc})
        .Expect(2, 1, kLine)
        .Step([&] {
          pascal = FirstRowColours(s, 19);
          s.host().Keys({kF6});
        })
        .Expect(2, 1, kLine)
        .Step([&] {
          notes = FirstRowColours(s, 19);
          s.host().Keys({kF6});
        })
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
  EXPECT_EQ(before, std::vector<uint8_t>(19, normal)) << "off: one colour";
  EXPECT_EQ(pascal, Coloured(normal)) << "on: the Pascal window in colours";
  EXPECT_EQ(notes, std::vector<uint8_t>(19, normal)) << "another file stays in one colour";
  EXPECT_NE(drive.Read("korvan.ini").find("syntax colours = on"), std::string::npos)
      << drive.Read("korvan.ini");

  std::vector<uint8_t> restarted;
  Session s(Named(drive, {"demo.pas"}));
  // The first quit wrote an empty macro file: no question this time.
  s.Expect(12, 32, "KORVAN version 1.0", {kKeyEnter})
      .Expect(2, 1, kLine)
      .Step([&] {
        restarted = FirstRowColours(s, 19);
        s.host().Keys({kAltO});
      })
      .Shows("Syntax colours      On ", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(restarted, Coloured(normal)) << "on after the restart";
}

}  // namespace
}  // namespace korvan
