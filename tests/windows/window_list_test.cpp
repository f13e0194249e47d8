// The window lists and the commands that choose from them, and the one-or-all choice of the
// per-window options.
#include "windows/window_list.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace korvan::testing {
namespace {

// Joins rows 1 to `count` of the box text, each ended by a newline; the rows count from 1, so row
// 0 is passed over.
std::string Lines(const WindowRig& rig, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += rig.ui->messageText[static_cast<size_t>(i)] + "\n";
  return out;
}

TEST(WindowList, ListsTheWindowsOfEachMode) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  // These steps leave window 2 closed, 3 open but hidden and 4 current, so that each mode below
  // picks a different set.
  rig.OpenMany(4);
  CloseWindow(t, 2);
  t.Window(3).SetVisible(false);
  SwitchToWindow(t, 4);
  t.controlBlock[4]->BlockEndOffset = 1;  // a marked block of one character

  struct Case {
    int mode;
    std::string lines;
    std::vector<uint8_t> windows;
  };
  // The mark before the current window's line. It is a string of its own because a hex escape
  // takes every hex digit after it: "\xFBC" would be read as one character, not as the mark and a
  // C.
  const std::string mark = "\xFB";
  const Case cases[] = {
      {kListOpen,
       " A. C:\\A1.PAS\n B. C:\\A3.PAS (hidden)\n" + mark + "C. C:\\A4.PAS\n",
       {1, 3, 4}},
      {kListVisible, " A. C:\\A1.PAS\n" + mark + "B. C:\\A4.PAS\n", {1, 4}},
      {kListHidden, " A. C:\\A3.PAS\n", {3}},
      {kListMarkedBlock, mark + "A. C:\\A4.PAS\n", {4}},
  };
  for (const Case& c : cases) {
    int count = WindowList(t, c.mode);
    EXPECT_EQ(Lines(rig, count), c.lines) << "mode " << c.mode;
    // Entries count from 1 and map a line to its window: in the open list line B is window 3,
    // since the closed window 2 has no line. A zero follows the last entry.
    std::vector<uint8_t> windows(t.listWindow.begin() + 1, t.listWindow.begin() + 1 + count);
    EXPECT_EQ(windows, c.windows) << "mode " << c.mode;
    EXPECT_EQ(t.listWindow[static_cast<size_t>(count) + 1], 0);
  }
}

TEST(PickCommand, SwitchesToTheChosenWindowAndShowsIt) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  t.Window(2).SetVisible(false);
  // B is window 2 only when hidden windows are listed too; among the visible ones, 1 and 3, it
  // would be window 3.
  rig.host.Type("B");
  PickCommand(t);
  EXPECT_EQ(t.Current(), 2);
  EXPECT_TRUE(t.Window(2).Visible());

  rig.host.Keys({kEscKey});
  PickCommand(t);
  EXPECT_EQ(t.Current(), 2);
}

TEST(UnhideCommand, ShowsTheChosenHiddenWindow) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  rig.host.Keys({kEscKey});
  UnhideCommand(t);
  EXPECT_EQ(rig.Message(), "No windows hidden");

  t.Window(1).SetVisible(false);
  t.Window(2).SetVisible(false);
  rig.host.Type("B");  // the second hidden window
  UnhideCommand(t);
  EXPECT_EQ(t.Current(), 2);
  EXPECT_TRUE(t.Window(2).Visible());
  EXPECT_FALSE(t.Window(1).Visible());
}

TEST(ApplyToWindows, SaveOptionAndBackupForOneOrAllWindows) {
  struct Case {
    std::string keys;  // the answer to the choice box
    uint8_t current, other;
  };
  const Case saveCases[] = {{"A", kSaveOff, kSaveAuto}, {"B", kSaveOff, kSaveOff}};
  for (const Case& c : saveCases) {
    WindowRig rig;
    rig.OpenMany(2);
    rig.host.Type(c.keys);
    EXPECT_TRUE(SetSaveOptionCommand(*rig.t, kSaveOff));
    EXPECT_EQ(rig.t->Window(2).SaveOption(), c.current) << c.keys;
    // Window 17 was never opened: choosing all writes the option to closed entries as well, while
    // A leaves it at kSaveAuto.
    EXPECT_EQ(rig.t->Window(17).SaveOption(), c.other) << c.keys;
  }
  WindowRig rig;
  rig.OpenMany(2);
  rig.host.Keys({kEscKey});
  EXPECT_FALSE(SetSaveOptionCommand(*rig.t, kSavePrompt));
  EXPECT_EQ(rig.t->Window(2).SaveOption(), kSaveAuto);

  struct BackupCase {
    std::string keys;
    bool current, other;
  };
  // A changes only window 2, the current one, and B both; Esc leaves the backup setting on.
  const BackupCase backupCases[] = {{"A", false, true}, {"B", false, false}, {"\x1b", true, true}};
  for (const BackupCase& c : backupCases) {
    WindowRig r;
    r.OpenMany(2);
    if (c.keys == "\x1b") {
      r.host.Keys({kEscKey});
    } else {
      r.host.Type(c.keys);
    }
    BackupFileCommand(*r.t);
    EXPECT_EQ(r.t->Window(2).MakeBackup(), c.current) << c.keys;
    EXPECT_EQ(r.t->Window(1).MakeBackup(), c.other) << c.keys;
  }
}

TEST(ApplyToWindows, TextColoursReachTheEnginesThatCanBeReached) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(4);  // 3 and 4 in EMS; 4 is mapped
  for (int i = 0; i < 4; ++i) t.Window(4).SetTextColor(i, static_cast<uint8_t>(0x41 + i));
  rig.host.Type("B");
  ApplyTextColorsCommand(t);
  // 0x43 is 0x41 + 2, the third colour set above. Window 3 has it in the table although its pages
  // are not mapped.
  for (int n : {1, 2, 3, 4}) {
    EXPECT_EQ(t.Window(n).TextColor(kBlockText), 0x43) << n;
  }
  EXPECT_EQ(rig.machine->video.At(2, 1).attr, 0x41);  // window 4 redrawn in its new colours
  SwitchToWindow(t, 3);  // its state takes the colours when it is mapped
  // Wiping the screen first makes sure the colour read below comes from drawing window 3, not from
  // what window 4 left there.
  rig.machine->video.Clear(0x07);
  Redraw(t, true);
  EXPECT_EQ(rig.machine->video.At(2, 1).attr, 0x41);
}

}  // namespace
}  // namespace korvan::testing
