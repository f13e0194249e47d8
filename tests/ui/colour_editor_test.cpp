/*
 * Drives the colour editor with scripted keys and reads the screen and settings it leaves. Keys
 * and check steps are queued on the rig's host first, then one call to ColorEditor consumes them
 * in order, so a check step sees the screen as the keys before it left it. Enter in the item list
 * opens the value editor, where Enter keeps the new value and Esc puts the old one back. Esc in
 * the list ends the call, so a script has to finish with it.
 */
#include "ui/colour_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "ui/colors.h"
#include "ui/screen_rows.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::HeapFiller;
using testing::ReferenceScreen;
using testing::TrimmedScreen;
using testing::UiRig;

constexpr int kWindow = 1;

// Items 1 to 4 are text colours held per window and counted from 0 there, so item 2 reads
// TextColor(1). Higher items are shared by all windows and are looked up by their own number.
uint8_t ItemColor(UiRig& rig, int item) {
  if (item <= 4) return rig.settings.Window(kWindow).TextColor(item - 1);
  return rig.settings.Color(static_cast<ColorItem>(item));
}

TEST(ColorEditor, ListIsALiveSampleWithThePointer) {
  for (bool color : {true, false}) {
    SCOPED_TRACE(color);
    UiRig rig(color ? VideoAdapter::kVga : VideoAdapter::kMonochrome);
    const std::string before = rig.machine.video.ScreenText();
    rig.host.Then([&] {
      EXPECT_EQ(TrimmedScreen(rig.machine.video), ReferenceScreen("colour_editor.txt"));
      // Item n stands on screen row 2 + n, so the 21 items fill rows 3 to 23. Columns 2 and 24 are
      // probed to show that the sample colour runs across the row.
      for (int item = 1; item <= 21; ++item) {
        EXPECT_EQ(rig.AttrAt(2 + item, 2), ItemColor(rig, item)) << item;
        EXPECT_EQ(rig.AttrAt(2 + item, 24), ItemColor(rig, item)) << item;
      }
      EXPECT_EQ(rig.AttrAt(2, 1), rig.ui.Color(kMenuBorderColor));
      // The pointer covers columns 26 to 35 beside the current item, just outside the list frame.
      EXPECT_EQ(rig.AttrAt(3, 26), rig.ui.Color(kHighlightedMenu));
      EXPECT_EQ(rig.AttrAt(3, 35), rig.ui.Color(kHighlightedMenu));
    });
    rig.host.Keys({kKeyUp});
    rig.host.Then([&] {
      EXPECT_EQ(rig.Chars(23, 26, 2), "\x11\xCD") << "Up from the first item goes to the last";
      // Moving the pointer has to blank its old place, in the background colour and not in the
      // pointer's own.
      EXPECT_EQ(rig.Chars(3, 26, 2), "  ");
      EXPECT_EQ(rig.AttrAt(3, 26), rig.ui.Color(kNormalBackground));
    });
    // Home makes the result independent of the moves before it: item 1, then Down to item 2 on row
    // 4. The last key, 0x1E61, must leave the pointer there.
    rig.host.Keys({kKeyDown, kKeyDown, kKeyEnd, kKeyHome, kKeyDown, 0x1E61});
    rig.host.Then([&] { EXPECT_EQ(rig.Chars(4, 26, 1), "\x11"); });
    rig.host.Keys({kKeyEsc});
    ColorEditor(rig.ui, kWindow);
    EXPECT_EQ(rig.machine.video.ScreenText(), before);
  }
}

TEST(ColorEditor, ValueEditorScreen) {
  UiRig rig;
  rig.host.Keys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter});  // item 6
  rig.host.Then([&] {
    EXPECT_EQ(TrimmedScreen(rig.machine.video), ReferenceScreen("colour_value_editor.txt"));
    // The values stand eight to a row from row 7, four columns apart from column 43. Value 65 is
    // at row 7 + 8 = 15, column 43 + 4 = 47, and 127 at row 22, column 71. Each is drawn in the
    // colour it stands for.
    for (int attr : {0, 7, 8, 65, 127}) {
      EXPECT_EQ(rig.AttrAt(7 + attr / 8, 43 + 4 * (attr % 8)), attr) << attr;
      EXPECT_EQ(rig.AttrAt(7 + attr / 8, 45 + 4 * (attr % 8)), attr) << attr;
    }
    // Column 67 holds the value in force when the editor opened and column 47 the candidate. Both
    // are 117 until a key moves the candidate, after which only column 47 changes.
    EXPECT_EQ(rig.AttrAt(4, 67), 117);
    EXPECT_EQ(rig.AttrAt(4, 47), 117);
    EXPECT_EQ(rig.AttrAt(4, 42), rig.ui.Color(kNormalMenuColor));
    EXPECT_EQ(rig.AttrAt(3, 79), rig.ui.Color(kNormalBackground));
    EXPECT_EQ(rig.AttrAt(25, 1), rig.ui.Color(kStatusLineColor));
  });
  rig.host.Keys({kKeyDown});
  rig.host.Then([&] {
    EXPECT_EQ(rig.Chars(4, 47, 3), "118");
    EXPECT_EQ(rig.AttrAt(4, 47), 118);
    EXPECT_EQ(rig.AttrAt(8, 2), 118) << "the label row shows the candidate";
    EXPECT_EQ(rig.Chars(4, 67, 3), "117");
  });
  // The first Esc leaves the value editor and drops 118; the second leaves the list.
  rig.host.Keys({kKeyEsc, kKeyEsc});
  ColorEditor(rig.ui, kWindow);
  EXPECT_EQ(rig.settings.Color(kStatusLineColor), 117);
}

TEST(ColorEditor, OnFiftyRowsTheKeyHelpIsOnTheLastRow) {
  UiRig rig;
  rig.UseRows(50);
  // Taken after the switch to 50 rows, since the editor has to put back the tall screen and not
  // the 25-row one.
  const std::string before = rig.machine.video.ScreenText();
  rig.host.Then([&] {
    EXPECT_NE(rig.machine.video.RowText(50).find("Arrow keys to move"), std::string::npos);
  });
  rig.host.Keys({kKeyEnter});
  rig.host.Then([&] {
    EXPECT_NE(rig.machine.video.RowText(50).find("<Enter> selects, <Esc> restores"),
              std::string::npos);
    EXPECT_EQ(rig.AttrAt(50, 1), rig.ui.Color(kStatusLineColor));
    // Row 25 is in mid-screen here, so key help found there would mean a fixed row number was
    // used.
    EXPECT_EQ(rig.machine.video.RowText(25).find("restores"), std::string::npos);
  });
  rig.host.Keys({kKeyEsc, kKeyEsc});
  ColorEditor(rig.ui, kWindow);
  EXPECT_EQ(rig.machine.video.ScreenText(), before);
}

// Keys as runs of one key repeated.
std::vector<KeyStroke> Runs(std::initializer_list<std::pair<KeyStroke, int>> runs) {
  std::vector<KeyStroke> keys;
  // Keeps the order of the runs: {Home, 1}, {Down, 2} becomes Home, Down, Down.
  for (auto [key, count] : runs) keys.insert(keys.end(), static_cast<size_t>(count), key);
  return keys;
}

TEST(ColorEditor, ValueKeysWrapAround) {
  struct Case {
    const char* name;
    std::vector<KeyStroke> keys;
    int value;
  };
  // Up and Down step by 1, Left and Right by 10, within 0 to 127. A step past an end lands on the
  // opposite end and drops the remainder: Left from 5 gives 127, not 123. For "Right from 118",
  // twelve Rights reach 120, two Ups 118, and the next Right would be 128, so it gives 0.
  const Case cases[] = {
      {"Up from 0", Runs({{kKeyHome, 1}, {kKeyUp, 1}}), 127},
      {"Down from 127", Runs({{kKeyEnd, 1}, {kKeyDown, 1}}), 0},
      {"Down", Runs({{kKeyHome, 1}, {kKeyDown, 2}}), 2},
      {"Left from 5", Runs({{kKeyHome, 1}, {kKeyDown, 5}, {kKeyLeft, 1}}), 127},
      {"Left from 127", Runs({{kKeyEnd, 1}, {kKeyLeft, 1}}), 117},
      {"Right from 117", Runs({{kKeyEnd, 1}, {kKeyLeft, 1}, {kKeyRight, 1}}), 127},
      {"Right from 118", Runs({{kKeyHome, 1}, {kKeyRight, 12}, {kKeyUp, 2}, {kKeyRight, 1}}), 0},
      {"Right from 120", Runs({{kKeyHome, 1}, {kKeyRight, 13}}), 0},
      {"other keys", Runs({{kKeyHome, 1}, {0x1E61, 1}, {kKeyPgDn, 1}, {kKeyDown, 1}}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiRig rig;
    rig.host.Keys({kKeyEnd, kKeyEnter});  // item 21, "Help title color"
    for (KeyStroke k : c.keys) rig.host.Keys({k});
    // Enter keeps the value and returns to the list; Esc then ends the call.
    rig.host.Keys({kKeyEnter, kKeyEsc});
    ColorEditor(rig.ui, kWindow);
    EXPECT_EQ(rig.settings.Color(kHelpTitleColor), c.value);
  }
}

TEST(ColorEditor, EscRestoresOneValueAndTheListKeepsTheRest) {
  UiRig rig;
  // Read before the edit to show later that changing window 1's text colour leaves window 2 alone.
  const uint8_t window2Text = rig.settings.Window(2).TextColor(kNormalText);
  rig.host.Keys({kKeyEnter, kKeyHome, kKeyDown, kKeyEnter});  // item 1 becomes 1
  rig.host.Keys({kKeyDown, kKeyEnter, kKeyHome, kKeyEsc});    // item 2 stays
  rig.host.Then([&] {
    EXPECT_EQ(rig.AttrAt(3, 2), 1) << "item 1 shown in its new colour";
    EXPECT_EQ(rig.AttrAt(4, 2), 49) << "item 2 back in its old colour";
  });
  rig.host.Keys({kKeyEnd, kKeyEnter, kKeyEnd, kKeyEnter});  // item 21 becomes 127
  rig.host.Then([&] { EXPECT_EQ(rig.AttrAt(23, 2), 127); });
  rig.host.Keys({kKeyEsc});
  ColorEditor(rig.ui, kWindow);
  EXPECT_EQ(rig.settings.Window(kWindow).TextColor(kNormalText), 1);
  EXPECT_EQ(rig.settings.Window(kWindow).TextColor(kHighlightText), 49);
  EXPECT_EQ(rig.settings.Window(2).TextColor(kNormalText), window2Text);
  EXPECT_EQ(rig.settings.Color(kHelpTitleColor), 127);
  EXPECT_EQ(rig.settings.Color(kHelpBorderColor), 33);
}

TEST(ColorEditor, BorderChangeRedrawsTheListFrame) {
  UiRig rig;
  // Nine Downs from item 1 reach item 10. In the value editor Home and two Downs then give 2.
  for (int i = 0; i < 9; ++i) rig.host.Keys({kKeyDown});  // item 10, "Menu border color"
  rig.host.Keys({kKeyEnter, kKeyHome, kKeyDown, kKeyDown, kKeyEnter});
  rig.host.Then([&] {
    // Two opposite corners of the list frame, then item 10's own sample on row 2 + 10 = 12. The
    // frame uses the colour being edited, so it must be redrawn when the value editor closes.
    EXPECT_EQ(rig.AttrAt(2, 1), 2);
    EXPECT_EQ(rig.AttrAt(24, 25), 2);
    EXPECT_EQ(rig.AttrAt(12, 2), 2);
  });
  rig.host.Keys({kKeyEsc});
  ColorEditor(rig.ui, kWindow);
  EXPECT_EQ(rig.settings.Color(kMenuBorderColor), 2);
}

TEST(ColorEditor, NoRoomForThePointerIsReportedOnTheStatusLine) {
  UiRig rig;
  HeapArena& heap = rig.machine.heap;
  // Room for the screen copy and the status row, and no more.
  uint8_t* screen = heap.Allocate(25 * 80 * sizeof(Cell));
  uint8_t* status = heap.Allocate(80 * sizeof(Cell));
  // The order matters: the filler takes the rest of the heap while both blocks are held, and
  // freeing them afterwards leaves just these two gaps. The save for the pointer is then the
  // allocation that fails.
  HeapFiller full(heap);
  heap.Free(screen);
  heap.Free(status);
  rig.host.Then([&] {
    EXPECT_NE(rig.machine.video.RowText(25).find("Insufficient memory - press <Esc> to continue"),
              std::string::npos);
    EXPECT_EQ(rig.Chars(3, 26, 1), " ");
    EXPECT_EQ(rig.machine.video.ScreenText().find("overlap"), std::string::npos);
  });
  // Esc answers the notice and not the list, which goes on and shows its key help on the same row.
  rig.host.Keys({kKeyEsc});
  rig.host.Then([&] {
    EXPECT_NE(rig.machine.video.RowText(25).find("Arrow keys to move, <Enter> selects"),
              std::string::npos);
    EXPECT_FALSE(rig.host.Tones().empty());
  });
  rig.host.Keys({kKeyEnter, kKeyEnd, kKeyEnter, kKeyEsc});
  ColorEditor(rig.ui, kWindow);
  EXPECT_EQ(rig.settings.Window(kWindow).TextColor(kNormalText), 127)
      << "the editor went on without its pointer";
}

}  // namespace
}  // namespace korvan
