// The program's menu tree on the headless host: the bar, the pull-downs, walking them with
// arrows, letters and Esc, deep selection and the disabled information items.
#include "menus/menu_tree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>

#include "menus/menu_fixture.h"

namespace korvan {
namespace {

using testing::kAltX;
using testing::MenuFixture;

const std::string kBar =
    "   File  Window  Edit  Search  Macros  Compile  Run  Debug  Language  Options   ";

TEST(MenuTree, BarShowsItsItemsWithLettersAndTheHelpOfTheCurrentOne) {
  MenuFixture f;
  f.host.Then([&] {
    EXPECT_EQ(f.machine.video.RowText(1), kBar);
    EXPECT_EQ(f.Attr(1, 3), 99);  // " File " current
    EXPECT_EQ(f.Attr(1, 8), 99);
    EXPECT_EQ(f.Attr(1, 9), 54);   // " Window " normal ...
    EXPECT_EQ(f.Attr(1, 10), 61);  // ... with its letter highlighted
    EXPECT_EQ(f.Attr(1, 11), 54);
    EXPECT_EQ(f.machine.video.RowText(25),
              "1                Load/save files ■ DOS commands ■ Exit program               DOS");
    EXPECT_EQ(f.Attr(25, 40), 117);
    EXPECT_TRUE(f.machine.video.GetCursorShape().Hidden());
    f.host.Keys({kKeyEsc});
  });
  int key = -1;
  EXPECT_EQ(f.engine.MenuChoice(f.menu(), key), 1);
  EXPECT_EQ(key, 27);
  EXPECT_TRUE(f.menu().drawn);  // Esc on the bar leaves it drawn
  EXPECT_EQ(f.machine.video.RowText(1), kBar);
}

TEST(MenuTree, PullDownOpensBelowItsBarItemAndChoosesByArrowsAndEnter) {
  MenuFixture f;
  f.host.Keys({kKeyEnter});
  f.host.Then([&] {
    // File box: columns 1 to 13, rows 2 to 12, the first item current.
    EXPECT_EQ(f.Chars(2, 1, 13), "\xDA" + std::string(11, '\xC4') + "\xBF");
    EXPECT_EQ(f.Chars(3, 1, 13), "\xB3 Load      \xB3");
    EXPECT_EQ(f.Chars(11, 1, 13), "\xB3 eXit      \xB3");
    EXPECT_EQ(f.Chars(12, 1, 13), "\xC0" + std::string(11, '\xC4') + "\xD9");
    EXPECT_EQ(f.Chars(13, 1, 13), std::string(13, ' '));
    EXPECT_EQ(f.Attr(3, 2), 99);
    EXPECT_EQ(f.Attr(4, 3), 61);  // the P of Pick
    EXPECT_EQ(f.Attr(2, 1), 54);  // frame
    f.host.Keys({kKeyDown, kKeyDown});
    f.host.Then([&] {
      EXPECT_EQ(f.Attr(3, 2), 54);
      EXPECT_EQ(f.Attr(5, 2), 99);
      EXPECT_NE(f.machine.video.RowText(25).find("Clear the edit buffer"), std::string::npos);
      f.host.Keys({kKeyEnter});
    });
  });
  int key = 0;
  EXPECT_EQ(f.engine.MenuChoice(f.menu(), key), 104);
  EXPECT_EQ(key, 13);
  // The next choice goes on where this one ended; Esc closes the pull-down, Esc again ends on
  // the bar.
  EXPECT_EQ(f.Choose({kKeyUp, kKeyEnter}, key), 102);
  EXPECT_EQ(f.Choose({kKeyEsc, kKeyEsc}, key), 1);
  EXPECT_EQ(key, 27);
  EXPECT_EQ(f.Chars(3, 1, 13), "             ");
}

TEST(MenuTree, LeftAndRightInAPullDownMoveToTheNeighbouringPullDown) {
  MenuFixture f;
  int key = 0;
  // Left from File wraps to Options and opens it; Right comes back to File.
  f.host.Keys({kKeyEnter, kKeyLeft});
  f.host.Then([&] {
    EXPECT_EQ(f.menu().open.size(), 2u);
    EXPECT_EQ(f.Chars(2, 51, 1), "\xDA");
    EXPECT_EQ(f.Chars(3, 53, 16), "Config auto save");
    f.host.Keys({kKeyRight});
    f.host.Then([&] {
      EXPECT_EQ(f.Chars(3, 3, 4), "Load");
      EXPECT_EQ(f.Chars(3, 53, 16), std::string(16, ' '));
      // Right on Window goes to Edit, which has no pull-down: the bar is current.
      f.host.Keys({kKeyRight, kKeyRight});
      f.host.Then([&] {
        EXPECT_EQ(f.menu().open.size(), 1u);
        EXPECT_EQ(f.Attr(1, 17), 99);
        f.host.Keys({kKeyDown, kKeyEnter});  // Down with no pull-down does nothing
      });
    });
  });
  EXPECT_EQ(f.engine.MenuChoice(f.menu(), key), 3);
  EXPECT_EQ(key, 13);
}

TEST(MenuTree, SelectKeyEndsTheChoiceWithTheCurrentItem) {
  MenuFixture f;
  int key = 0;
  EXPECT_EQ(f.Choose({KeyForChar('s'), kKeyDown, kAltX}, key), 402);
  EXPECT_EQ(key, 173);
  EXPECT_EQ(f.Choose({0x3B00}, key), 402);  // F1
  EXPECT_EQ(key, 187);
}

TEST(MenuTree, SelectItemOpensTheWholePath) {
  MenuFixture f;
  f.engine.SelectItem(f.menu(), 823);
  ASSERT_EQ(f.menu().open.size(), 5u);
  EXPECT_TRUE(f.menu().drawn);
  // Language at 58, Compiler at 23 row 4, Numeric processing at 1 row 13, its child at 19.
  EXPECT_EQ(f.Chars(2, 58, 1), "\xDA");
  EXPECT_EQ(f.Chars(4, 23, 1), "\xDA");
  EXPECT_EQ(f.Chars(13, 1, 1), "\xDA");
  EXPECT_EQ(f.Chars(16, 19, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4");
  EXPECT_EQ(f.Chars(17, 20, 9), " 80x87   ");
  EXPECT_EQ(f.Attr(17, 20), 99);
  EXPECT_EQ(f.Attr(15, 2), 99);  // the parent items on the path stay highlighted
  EXPECT_EQ(f.Attr(14, 2), 54);
  EXPECT_NE(f.machine.video.RowText(25).find("Generate 8087 inline code"), std::string::npos);
  int key = 0;
  EXPECT_EQ(f.Choose({kKeyDown, kKeyEnter}, key), 824);
  // Within the current submenu it only moves the highlight.
  f.engine.SelectItem(f.menu(), 823);
  EXPECT_EQ(f.menu().open.size(), 5u);
  EXPECT_EQ(f.Attr(17, 20), 99);
  f.engine.EraseMenu(f.menu(), true);
  EXPECT_FALSE(f.menu().drawn);
  EXPECT_EQ(f.machine.video.RowText(1), std::string(80, ' '));
}

TEST(MenuTree, InformationItemsAreDisabledAndSkipped) {
  MenuFixture f;
  f.engine.SelectItem(f.menu(), 937);
  // Rows 10 to 18 of the memory box; 910 on row 13 is drawn in the background colour.
  EXPECT_EQ(f.Chars(13, 21, 16), "DOS buffers open");
  EXPECT_EQ(f.Attr(13, 21), 7);
  EXPECT_EQ(f.Attr(12, 21), 99);
  int key = 0;
  EXPECT_EQ(f.Choose({kKeyDown, kKeyEnter}, key), 912);  // wraps past the six figures
  EXPECT_EQ(f.Choose({kKeyEnd, kKeyEnter}, key), 937);
  EXPECT_EQ(f.Choose({KeyForChar('d'), KeyForChar('w')}, key), 937);  // D matches only 910
  for (MenuItemId id : {854, 855, 910, 935, 939, 952, 977, 979}) {
    ASSERT_NE(f.engine.FindItem(f.menu(), id), nullptr) << id;
    EXPECT_FALSE(f.engine.FindItem(f.menu(), id)->enabled) << id;
  }
  f.engine.SelectItem(f.menu(), 910);
  EXPECT_EQ(f.Attr(12, 21), 99);  // a disabled item cannot be selected
}

// Every enabled item of every submenu is reached by its letter: a leaf ends the choice with
// its identity, an item with a pull-down opens it.
void ChooseAllByLetter(MenuFixture& f, const Submenu& s, std::set<MenuItemId>& chosen) {
  std::set<char> letters;
  for (const auto& item : s.items) {
    if (!item->enabled) continue;
    ASSERT_GE(item->selectPos, 1) << item->id;
    char letter = item->Label()[item->selectPos - 1];
    EXPECT_TRUE(letters.insert(std::toupper(letter)).second)
        << "letter " << letter << " twice, at " << item->id;
    f.engine.SelectItem(f.menu(), s.items.front()->enabled ? s.items.front()->id : item->id);
    int key = 0;
    if (item->child == nullptr) {
      EXPECT_EQ(f.Choose({KeyForChar(static_cast<char>(std::tolower(letter)))}, key), item->id);
      EXPECT_EQ(key, 13);
    } else {
      f.host.Keys({KeyForChar(letter)});
      f.host.Then([&] {
        EXPECT_EQ(f.menu().Current(), item->child) << item->id;
        f.host.Keys({kAltX});
      });
      f.engine.MenuChoice(f.menu(), key);
      ChooseAllByLetter(f, *item->child, chosen);
    }
    chosen.insert(item->id);
  }
}

TEST(MenuTree, EveryItemIsChosenByItsLetter) {
  MenuFixture f;
  std::set<MenuItemId> chosen;
  ChooseAllByLetter(f, *f.menu().root, chosen);
  // All items but the eight information items, with the syntax colours beyond them.
  EXPECT_EQ(chosen.size(), 123u);
  for (MenuItemId id : {1, 6, 111, 208, 409, 1012, 504, 899, 506, 507, 803, 824, 837, 843, 844, 983,
                        943, kSyntaxColoursItem})
    EXPECT_TRUE(chosen.count(id)) << id;
  EXPECT_TRUE(f.host.ScriptDone());
}

TEST(MenuTree, HideAndShowPutTheScreenBackBothWays) {
  MenuFixture f;
  for (int row = 1; row <= 25; ++row)
    f.machine.video.WriteString(row, 1, std::string(80, static_cast<char>('a' + row % 26)), 0x1E);
  const std::string bare = f.machine.video.ScreenText();
  const uint32_t heapBefore = f.machine.heap.TotalFree();
  f.engine.SelectItem(f.menu(), 835);
  const std::string drawn = f.machine.video.ScreenText();
  MenuPath path;
  f.engine.HideMenus(f.menu(), path);
  EXPECT_EQ(f.machine.video.ScreenText(), bare);
  EXPECT_EQ(path.size(), 4u);
  f.engine.ShowMenus(f.menu(), path);
  EXPECT_EQ(f.machine.video.ScreenText(), drawn);
  f.engine.RedrawMenus(f.menu());
  EXPECT_EQ(f.machine.video.ScreenText(), drawn);
  f.engine.CloseTopLevel(f.menu());
  EXPECT_EQ(f.menu().open.size(), 3u);
  f.engine.EraseMenu(f.menu(), false);
  EXPECT_EQ(f.machine.video.ScreenText(), bare);
  EXPECT_EQ(f.machine.heap.TotalFree(), heapBefore);  // every screen copy given back
}

// Random walks through the tree: after every choice the open submenus form a path from the
// bar along current items, and erasing puts back the screen and every byte of heap.
TEST(MenuTree, RandomWalksKeepThePathAndGiveEverythingBack) {
  const std::vector<KeyStroke> pool = {
      kKeyUp,  kKeyDown,        kKeyLeft,        kKeyRight,       kKeyHome,
      kKeyEnd, kKeyEnter,       kKeyEsc,         testing::kCtrlQ, 0x1372 /* r */,
      0x2E03,  KeyForChar('c'), KeyForChar('O'), KeyForChar('m'), KeyForChar('l'),
      0x3B00,  KeyForChar('d'), KeyForChar('s'), KeyForChar('e'), KeyForChar('f')};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    MenuFixture f;
    const std::string bare = f.machine.video.ScreenText();
    const uint32_t heapBefore = f.machine.heap.TotalFree();
    std::mt19937 rng(seed);
    size_t maxDepth = 0;
    for (int round = 0; round < 150; ++round) {
      int count = 1 + static_cast<int>(rng() % 6);
      for (int i = 0; i < count; ++i) f.host.Keys({pool[rng() % pool.size()]});
      f.host.Keys({kAltX});  // ends any choice
      while (!f.host.ScriptDone() || f.machine.keyboard.Waiting() > 0) {
        int key = 0;
        f.engine.MenuChoice(f.menu(), key);
        const Menu& m = f.menu();
        ASSERT_FALSE(f.engine.Error());
        ASSERT_TRUE(m.drawn);
        ASSERT_FALSE(m.open.empty());
        ASSERT_EQ(m.open.front(), m.root);
        for (size_t i = 0; i + 1 < m.open.size(); ++i) {
          ASSERT_EQ(m.open[i]->CurrentItem()->child, m.open[i + 1]);
        }
        ASSERT_TRUE(m.Current()->CurrentItem()->enabled);
        maxDepth = std::max(maxDepth, m.open.size());
      }
    }
    EXPECT_GE(maxDepth, 3u);  // the walks reach below the pull-downs
    f.engine.EraseMenu(f.menu(), true);
    EXPECT_EQ(f.machine.video.ScreenText(), bare);
    EXPECT_EQ(f.machine.heap.TotalFree(), heapBefore);
  }
}

}  // namespace
}  // namespace korvan
