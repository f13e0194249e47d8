// The cursor the user sees while editing, through the whole program: on the character the
// status row's Line and Col name after every kind of command, in the shape of the mode, and
// hidden again in the menus.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

using Files = std::map<std::string, std::vector<std::string>>;

// The high byte is the key's scan code and the low byte the character it gives, so Ctrl-B is 30h
// and 02h.
constexpr KeyStroke kCtrlB = 0x3002, kCtrlC = 0x2E03, kCtrlR = 0x1312, kCtrlV = 0x2F16,
                    kCtrlW = 0x1117, kCtrlZ = 0x2C1A;

// Lines that differ from each other and from every shift of themselves, some longer than the
// window is wide.
std::vector<std::string> MakeLines(int count, uint32_t seed) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) {
    std::string line = "L" + std::to_string(k) + ":";
    int length = k % 3 == 0 ? 110 : 20 + k % 40;
    while (static_cast<int>(line.size()) < length) {
      // Unsigned arithmetic wraps, so a seed gives the same text on each run. The letter comes
      // from the upper half because the low bits of such a generator repeat after a short period.
      seed = seed * 1103515245u + 12345u;
      line += static_cast<char>('a' + (seed >> 16) % 26);
    }
    lines.push_back(line);
  }
  return lines;
}

// The last line gets its CR LF too, so the editor has one more, empty line after it.
// ExpectCursorOnText allows for that line.
std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The window the cursor is in has its status row nearest above it; its Line and Col name a
// character of that window's file, which must be the one under the cursor.
void ExpectCursorOnText(Session& s, const Files& files, const std::string& what) {
  // Names the step in each failure below. A failed ASSERT leaves only this helper, and the test
  // goes on with its next step.
  SCOPED_TRACE(what);
  const VideoMemory& v = s.machine().video;
  const int row = v.CursorRow(), col = v.CursorCol();
  EXPECT_FALSE(v.GetCursorShape().Hidden()) << s.Screen();
  // Searching upwards from the cursor finds the right status row when two windows share the
  // screen, as the one nearest above belongs to the cursor's window.
  int status = row - 1;
  while (status >= 1 && v.ReadChars(status, 7, 5) != "Line ") --status;
  ASSERT_GE(status, 1) << "no status row above the cursor at row " << row << "\n" << s.Screen();
  // The field is five wide and padded with blanks, at which stoi stops.
  const int line = std::stoi(v.ReadChars(status, 12, 5));
  const int column = std::stoi(v.ReadChars(status, 21, 3));
  std::string name = v.ReadChars(status, 43, 16);
  // Cuts the name at its first blank, so the 16 columns must hold one; "C:ONE.PAS" takes nine.
  name.erase(name.find(' '));
  ASSERT_TRUE(files.count(name)) << name;
  const std::vector<std::string>& lines = files.at(name);
  // The line after the last line end is empty.
  ASSERT_LE(line, static_cast<int>(lines.size()) + 1);
  const std::string text =
      line <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line - 1)] : "";
  // The status row doesn't tell how far the line is scrolled sideways, so the shift is found by
  // trying each one against the whole screen row, padded with blanks. An empty line matches a
  // blank row at shift 0.
  const std::string shown = v.ReadChars(row, 1, VideoMemory::kColumns);
  int first = -1;
  for (size_t f = 0; f <= text.size() && first < 0; ++f) {
    std::string part = text.substr(f, VideoMemory::kColumns);
    part.resize(VideoMemory::kColumns, ' ');
    if (part == shown) first = static_cast<int>(f);
  }
  ASSERT_GE(first, 0) << "row " << row << " does not show line " << line << "\n" << s.Screen();
  // Both count from 1, so the shift is the whole difference: Col 111 in a line shown from its
  // character 32 on belongs in screen column 79.
  EXPECT_EQ(col, column - first) << "Line " << line << " Col " << column << "\n" << s.Screen();
}

TEST(EditCursor, StandsWhereTheStatusRowSaysAfterEveryKindOfCommand) {
  TempDrive drive;
  Files files{{"C:ONE.PAS", MakeLines(60, 1)}, {"C:TWO.PAS", MakeLines(30, 7)}};
  drive.Write("one.pas", FileText(files["C:ONE.PAS"]));
  drive.Write("two.pas", FileText(files["C:TWO.PAS"]));
  // A reference into the map, so that changes made through it are what ExpectCursorOnText sees.
  std::vector<std::string>& one = files["C:ONE.PAS"];
  const std::string found = one[29].substr(40, 6);

  struct Case {
    std::string what;
    std::vector<KeyStroke> keys;
    std::string typed;                        // typed after the keys, one step for each "|" part
    // Null where the keys leave the file's text alone.
    void (*edit)(std::vector<std::string>&);  // what the keys do to ONE.PAS
  };
  const std::vector<Case> cases = {
      {"typing", {}, "xyz", [](std::vector<std::string>& l) { l[0] = "xyz" + l[0]; }},
      {"movement", {kKeyDown, kKeyDown, kKeyRight}, "", nullptr},
      {"the end of a long line", {kKeyEnd}, "", nullptr},
      {"back to its start", {kKeyHome}, "", nullptr},
      {"a page down", {kKeyPgDn}, "", nullptr},
      {"scrolling up", {kCtrlW, kCtrlW}, "", nullptr},
      {"scrolling down", {kCtrlZ}, "", nullptr},
      {"the end of the text", {kCtrlQ, kCtrlC}, "", nullptr},
      {"the start of the text", {kCtrlQ, kCtrlR, kKeyDown, kKeyDown}, "", nullptr},
      {"a block deleted",
       {kCtrlK, kCtrlB, kKeyDown, kCtrlK, kCtrlK, kCtrlK, kCtrlY},
       "",
       [](std::vector<std::string>& l) { l.erase(l.begin() + 2); }},
      {"find", {kCtrlQ, kCtrlF}, found + "\r|\r", nullptr},
      {"a box closed", {kCtrlQ, kCtrlF}, "\x1b", nullptr},
      {"the menu and back", {kAltW}, "\x1b|\x1b", nullptr},
      {"another window", {kF4}, "two.pas\r", nullptr},
      {"the next window", {kF6}, "", nullptr},
      {"zoomed to half windows", {kF5}, "", nullptr},
      {"moving in the half window", {kKeyDown, kKeyEnd}, "", nullptr},
      {"the next half window", {kF6}, "", nullptr},
  };

  Session s(drive);
  s.FirstStart("one.pas").Keys({kKeyEsc});
  // The loop only queues steps, and Run plays them.
  for (const Case& c : cases) {
    std::vector<KeyStroke> keys = c.keys;
    s.Step([&s, keys] {
      for (KeyStroke k : keys) s.host().Keys({k});
    });
    // Each part between bars is queued apart from the next, as the later one answers what the
    // earlier one brings up: the search text first, then the Enter for the next question.
    std::string typed = c.typed;
    while (!typed.empty()) {
      size_t bar = typed.find('|');
      s.Type(typed.substr(0, bar));
      typed = bar == std::string::npos ? "" : typed.substr(bar + 1);
    }
    s.Step([&s, &files, &one, c] {
      // Applied in the step and not while queueing. Otherwise the first check would already
      // compare against lines with the block deleted.
      if (c.edit) c.edit(one);
      ExpectCursorOnText(s, files, c.what);
      EXPECT_EQ(s.machine().video.GetCursorShape(), kBlockCursor) << c.what;
    });
  }
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// Each stage carries on from the one before, which shows that overtype outlasts both the pull-down
// and the box that itself starts in insert.
TEST(EditCursor, HasTheShapeOfTheModeAndIsHiddenInTheMenus) {
  TempDrive drive;
  drive.Write("prog.pas", "begin\r\nend.\r\n");
  struct Stage {
    std::vector<KeyStroke> keys;
    CursorShape shape;
    const char* what;
  };
  const std::vector<Stage> stages = {
      {{}, kHiddenCursor, "the menu bar"},
      {{kKeyEsc}, kBlockCursor, "insert"},
      {{kCtrlV}, kHalfCursor, "overtype"},
      {{kAltW}, kHiddenCursor, "a pull-down"},
      {{kKeyEsc, kKeyEsc}, kHalfCursor, "overtype again"},
      {{kF4}, kBlockCursor, "the File to edit box, which starts in insert"},
      {{kKeyEsc}, kHalfCursor, "back in the editor"},
      {{kCtrlV}, kBlockCursor, "insert again"},
  };
  Session s(drive);
  VideoMemory& v = s.machine().video;
  s.FirstStart("prog.pas");
  for (const Stage& stage : stages) {
    // Keys and check are separate steps, so the shape is read after the program has dealt with the
    // keys.
    s.Step([&s, &v, &stage] {
      for (KeyStroke k : stage.keys) s.host().Keys({k});
    });
    s.Step([&v, &stage] { EXPECT_EQ(v.GetCursorShape(), stage.shape) << stage.what; });
  }
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(EditCursor, AtTheReplaceQuestionAndTheNotFoundMessage) {
  TempDrive drive;
  drive.Write("prog.pas", "one foo two\r\n");
  Session s(drive);
  VideoMemory& v = s.machine().video;
  s.FirstStart("prog.pas")
      .Keys({kKeyEsc})
      .Keys({kCtrlQ, kCtrlA})
      .Type("foo\r")
      .Type("bar\r")
      .Type("\r")
      .Step([&] {
        EXPECT_EQ(v.ReadChars(1, 1, 15), "Replace (Y/N): ");
        EXPECT_FALSE(v.GetCursorShape().Hidden());
        // "foo" takes offsets 4 to 6 of the first line, so the cursor after it is in column 8, and
        // row 1 is the status row.
        EXPECT_EQ(v.CursorRow(), 2) << "the wait ends with the cursor after the match";
        EXPECT_EQ(v.CursorCol(), 8);
        s.host().Keys({KeyForChar('y')});
      })
      .Keys({kCtrlQ, kCtrlF})
      .Type("zzz\r")
      .Type("\r")
      .Step([&] {
        EXPECT_NE(v.RowText(1).find("Search string not found. Press <ESC>"), std::string::npos)
            << s.Screen();
        EXPECT_FALSE(v.GetCursorShape().Hidden());
        EXPECT_EQ(v.CursorRow(), 1);
        // The message is 36 characters long and starts in column 1.
        EXPECT_EQ(v.CursorCol(), 37) << "after the message";
        s.host().Keys({kKeyEsc});
      })
      .Step([&] {
        // The failed search leaves the cursor where the replacement ended; "bar" is as long as
        // "foo", so that is column 8 again.
        EXPECT_EQ(v.CursorRow(), 2);
        EXPECT_EQ(v.CursorCol(), 8);
      })
      .Keys({kF2})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  // Reading the file back shows that the answer "y" changed the text and F2 wrote it.
  EXPECT_EQ(drive.Read("prog.pas"), "one bar two\r\n");
}

}  // namespace
}  // namespace korvan
