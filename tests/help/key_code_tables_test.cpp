/*
 * Checks the key code tables as rectangles of text, then as boxes opened from their menu, and last
 * when there is no memory to open anything. The screen tests queue keys and inspection steps
 * before calling KeyCodeTables, which consumes them in order and needs one Esc for the table and
 * another for the menu. What lay on the screen beforehand is compared with what remains
 * afterwards, so a save or restore of the wrong area shows up.
 */
#include "help/key_code_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "help/reference_screen.h"
#include "platform/key_codes.h"
#include "ui/screen_rows.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::ExpectHelpScreen;
using testing::FillBackground;
using testing::HeapFiller;
using testing::UiRig;

TEST(KeyCodeTables, EachTableIsARectangleOfItsWidth) {
  struct Case {
    int table;
    size_t width, lines;
    const char* title;
  };
  const Case cases[] = {
      {1, 32, 17, "\xBA        Function keys         \xBA"},
      {2, 19, 13, "\xBA  Movement keys  \xBA"},
      {3, 20, 17, "\xBA   <Alt> + key    \xBA"},
      {4, 17, 9, "\xBA   Misc keys   \xBA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    auto lines = KeyCodeTableLines(c.table);
    // The count is asserted, not just expected, because lines[1], front() and back() below need a
    // table that has those lines.
    ASSERT_EQ(lines.size(), c.lines);
    for (const std::string& line : lines) EXPECT_EQ(line.size(), c.width) << line;
    EXPECT_EQ(lines[1], c.title);
    EXPECT_EQ(lines.front().front(), '\xC9');
    EXPECT_EQ(lines.back().back(), '\xBC');
  }
  EXPECT_EQ(KeyCodeTableLines(2)[3], "\xBA          \xB3<Ctrl>\xBA");
  EXPECT_EQ(KeyCodeTableLines(2)[4], "\xBAUp    - 72\xB3      \xBA");
  EXPECT_EQ(KeyCodeTableLines(2)[6], "\xBALeft  - 75\xB3 115  \xBA");
  // The literal is split because a hex escape takes in every hex digit that follows it: the A
  // after \xBA and the 1 after \xB3 would otherwise become part of the escape.
  EXPECT_EQ(KeyCodeTableLines(3)[3],
            "\xBA"
            "A  30\xB3N  49\xB3"
            "1  120\xBA");
  EXPECT_EQ(KeyCodeTableLines(3)[15], "\xBAM  50\xB3Z  44\xB3      \xBA");
  EXPECT_EQ(KeyCodeTableLines(4)[3], "\xBANUL           3\xBA");
  EXPECT_EQ(KeyCodeTableLines(4)[2], "\xC7" + std::string(15, '\xC4') + "\xB6");
}

TEST(KeyCodeTables, MenuOpensTheFunctionKeyTable) {
  UiRig rig;
  rig.host.Then([&] { ExpectHelpScreen(rig.machine.video, "key_code_menu.txt"); });
  rig.host.Type("a");
  rig.host.Then([&] {
    ExpectHelpScreen(rig.machine.video, "function_keys.txt");
    // These are opposite corners of the table: 32 columns from column 48 end at 79, and 17 lines
    // from row 3 end at 19.
    EXPECT_EQ(rig.AttrAt(3, 48), rig.ui.Color(kHighlightedHelp));
    EXPECT_EQ(rig.AttrAt(19, 79), rig.ui.Color(kHighlightedHelp));
  });
  rig.host.Type("x\r");  // only Esc closes a table
  rig.host.Then([&] { EXPECT_EQ(rig.Chars(4, 48, 32), "\xBA        Function keys         \xBA"); });
  rig.host.Keys({kKeyEsc, kKeyEsc});
  KeyCodeTables(rig.ui);
}

TEST(KeyCodeTables, EscOnATableGoesBackToTheMenuOnThatEntry) {
  for (int rows : {25, 50}) {
    SCOPED_TRACE(rows);
    UiRig rig;
    rig.UseRows(rows);
    FillBackground(rig.machine.video);
    const std::string before = rig.machine.video.ScreenText();
    // Set by the first step and read again by a later one, so it lives outside both; 0 means the
    // entry has not been found yet.
    int menuRow = 0;
    rig.host.Then([&] {
      for (int row = 1; row <= rows && menuRow == 0; ++row) {
        if (rig.Chars(row, 31, 14) == "C. <Alt> + key") menuRow = row;
      }
      // With 25 rows this gives 21 / 2 - 1 + 3 = 12, with 50 rows 23 - 1 + 3 = 25; the division
      // drops the half.
      EXPECT_EQ(menuRow, (rows - 4) / 2 - 1 + 3);  // third line of the box
    });
    rig.host.Type("c");
    rig.host.Then([&] {
      EXPECT_EQ(rig.Chars(4, 48, 20), "\xBA   <Alt> + key    \xBA");
      EXPECT_EQ(rig.Chars(4, 47, 1), "e") << "row 4's background left of the table";
    });
    rig.host.Keys({kKeyEsc});
    rig.host.Then([&] {
      // Columns 55 to 64 were inside the table, which covered 48 to 67, so the letters here must
      // come from the restored background.
      EXPECT_EQ(rig.Chars(4, 55, 10), std::string(10, 'e')) << "the table is gone";
      EXPECT_EQ(rig.Chars(menuRow, 31, 14), "C. <Alt> + key");
      EXPECT_EQ(rig.AttrAt(menuRow, 35), rig.ui.Color(kSelectedMenuItem));
      EXPECT_EQ(rig.AttrAt(menuRow - 1, 35), rig.ui.Color(kNormalMenuColor));
    });
    rig.host.Keys({kKeyEsc});
    KeyCodeTables(rig.ui);
    EXPECT_EQ(rig.machine.video.ScreenText(), before);
    // FillBackground gives each row its own number as attribute, so 4 on row 4 shows that the
    // colours came back along with the text.
    EXPECT_EQ(rig.AttrAt(4, 55), 4);
  }
}

TEST(KeyCodeTables, NoRoomToSaveTheAreaReturnsAtOnce) {
  UiRig rig;
  const std::string before = rig.machine.video.ScreenText();
  // The filler is a named local so that it lasts to the end of the test and is still in place
  // while KeyCodeTables runs; a temporary would be gone before the call.
  HeapFiller full(rig.machine.heap);
  KeyCodeTables(rig.ui);  // no keys given: waiting for one would throw
  EXPECT_EQ(rig.machine.video.ScreenText(), before);
}

}  // namespace
}  // namespace korvan
