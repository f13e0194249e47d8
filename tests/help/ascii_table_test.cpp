/*
 * Opens the ASCII table over a screen, turns its pages by key and closes it with Esc. The 256
 * codes stand on 16 pages of 16, so a page is known by its first code, and turning past either end
 * wraps round. The table needs heap memory for the screen area it covers and must give it back on
 * closing.
 */
#include "help/ascii_table.h"

#include <gtest/gtest.h>

#include <cstdio>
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

TEST(AsciiTable, PagesWithAndWithoutTheCtrlColumn) {
  UiRig rig;
  rig.host.Then([&] {
    ExpectHelpScreen(rig.machine.video, "ascii_page0.txt");
    // The highlight reaches from row 3, column 48 to row 22, column 74; column 75 is already
    // outside.
    EXPECT_EQ(rig.AttrAt(3, 48), rig.ui.Color(kHighlightedHelp));
    EXPECT_EQ(rig.AttrAt(22, 74), rig.ui.Color(kHighlightedHelp));
    EXPECT_EQ(rig.AttrAt(22, 75), rig.ui.Color(kNormalBackground));
    EXPECT_EQ(rig.machine.video.At(6, 72).ch, 0);  // code 0 itself, a blank cell
    EXPECT_EQ(rig.machine.video.At(7, 72).ch, 1);
  });
  // The control codes 0 to 31 fill pages 0 and 1, so page 2 is the first without the Ctrl column.
  rig.host.Keys({kKeyPgDn, kKeyPgDn});
  rig.host.Then([&] { ExpectHelpScreen(rig.machine.video, "ascii_page2.txt"); });
  rig.host.Keys({kKeyEsc});
  AsciiTable(rig.ui);
}

// The first code of a page as its line shows it, right-aligned in three columns.
std::string FirstCode(int page) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d", 16 * page);
  return text;
}

TEST(AsciiTable, KeysTurnThePages) {
  struct Case {
    const char* name;
    KeyStroke key;
    int from, to;
  };
  const Case cases[] = {
      {"Right", kKeyRight, 0, 1}, {"Down", kKeyDown, 15, 0},  {"PgDn", kKeyPgDn, 3, 4},
      {"Ctrl-X", 0x2D18, 7, 8},   {"Ctrl-C", 0x2E03, 15, 0},  {"Left", kKeyLeft, 0, 15},
      {"Up", kKeyUp, 5, 4},       {"PgUp", kKeyPgUp, 1, 0},   {"Ctrl-E", 0x1205, 0, 15},
      {"Ctrl-R", 0x1312, 9, 8},   {"Home", kKeyHome, 9, 0},   {"End", kKeyEnd, 2, 15},
      {"letter", 0x1E61, 6, 6},   {"Enter", kKeyEnter, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiRig rig;
    // The table opens on page 0, so this many steps right lead to the page where the case begins.
    for (int i = 0; i < c.from; ++i) rig.host.Keys({kKeyRight});
    rig.host.Then([&] { EXPECT_EQ(rig.Chars(6, 49, 3), FirstCode(c.from)); });
    rig.host.Keys({c.key});
    rig.host.Then([&] { EXPECT_EQ(rig.Chars(6, 49, 3), FirstCode(c.to)); });
    rig.host.Keys({kKeyEsc});
    AsciiTable(rig.ui);
  }
}

TEST(AsciiTable, EscPutsBackTheScreenItCovered) {
  for (int rows : {25, 50}) {
    SCOPED_TRACE(rows);
    UiRig rig;
    // The status line is the last row, 25 or 50, so it is looked up by the row count.
    rig.UseRows(rows);
    FillBackground(rig.machine.video);
    const std::string before = rig.machine.video.ScreenText();
    const uint8_t statusAttr = rig.AttrAt(rows, 1);
    const uint32_t freeBefore = rig.machine.heap.TotalFree();
    rig.host.Keys({kKeyPgUp});  // page 15: narrower than page 0, so page 0's cells must go
    rig.host.Then([&] {
      EXPECT_NE(rig.machine.video.RowText(rows).find("Home/End keys to move, <Esc> exits"),
                std::string::npos);
      EXPECT_EQ(rig.Chars(7, 70, 1), "h");  // row 7's background beside the narrow page
    });
    rig.host.Keys({kKeyEsc});
    AsciiTable(rig.ui);
    EXPECT_EQ(rig.machine.video.ScreenText(), before);
    EXPECT_EQ(rig.AttrAt(rows, 1), statusAttr);
    // The text comparison says nothing of colors, so one cell that lay under the table is checked
    // for its attribute.
    EXPECT_EQ(rig.AttrAt(10, 60), 10);
    EXPECT_EQ(rig.machine.heap.TotalFree(), freeBefore);
  }
}

TEST(AsciiTable, NoRoomToSaveTheAreaReturnsAtOnce) {
  UiRig rig;
  const std::string before = rig.machine.video.ScreenText();
  // With the heap used up the covered area cannot be saved, so the table must not draw over what
  // it could not put back.
  HeapFiller full(rig.machine.heap);
  AsciiTable(rig.ui);  // no keys given: waiting for one would throw
  EXPECT_EQ(rig.machine.video.ScreenText(), before);
}

}  // namespace
}  // namespace korvan
