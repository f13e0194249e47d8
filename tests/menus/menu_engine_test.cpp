// The menu engine on small menus of its own: box growth, keys, letters, help row, labels and
// the error flag.
#include "menus/menu_engine.h"

#include <gtest/gtest.h>

#include "menus/menu_fixture.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::kCtrlQ;
using testing::MenuRig;

constexpr MenuFrame kFrame{218, 192, 191, 217, 196, 179};
const MenuColors kColors{0x1F, 0x1E, 0x17, 0x70, 0x1C, 0x30, 0x08, 0x00};

TEST(MenuEngine, BoxesGrowWithTheirItemsAndStopAtTheScreenEdge) {
  MenuRig r;
  auto menu = r.engine.NewMenu({});
  r.engine.AddSubmenu(5, 1, 0, Orientation::kHorizontal, kNoMenuFrame, kColors);
  Submenu& bar = *menu->root;
  EXPECT_EQ(bar.xh, 4);  // XL + 4b - 1 with b = 0
  EXPECT_EQ(bar.yh, 1);
  r.engine.AddItem(" One ", 3, 2, 1, "");
  EXPECT_EQ(bar.xh, 5 - 2 + 3 + 5);  // XL + 3b - 2 + position + length
  r.engine.AddSubmenu(10, 3, 0, Orientation::kVertical, kFrame, kColors);
  Submenu& box = *menu->submenus[1];
  EXPECT_EQ(box.xh, 13);  // XL + 4b - 1
  EXPECT_EQ(box.yh, 4);   // YL + 2b - 1
  r.engine.SetMenuWidth(6);
  EXPECT_EQ(box.xh, 15);
  r.engine.AddItem("ab", 1, 1, 11, "");
  EXPECT_EQ(box.xh, 15);  // the width is a minimum
  EXPECT_EQ(box.yh, 5);   // YL + position + 2b - 1
  r.engine.AddItem("a much longer label", 4, 1, 12, "");
  EXPECT_EQ(box.xh, 10 + 19 + 3);
  EXPECT_EQ(box.yh, 8);
  r.engine.AddItem(std::string(90, 'x'), 30, 1, 13, "");
  EXPECT_EQ(box.xh, 80);
  EXPECT_EQ(box.yh, 25);
  r.engine.EndSubmenu();
  r.engine.EndSubmenu();
  EXPECT_EQ(bar.items[0]->child, &box);
  EXPECT_EQ(box.parent, &bar);
  // Items go in after the current one.
  EXPECT_EQ(box.items[1]->id, 12);
  EXPECT_EQ(box.current, 2);
}

// A bar with one pull-down of four items (B disabled) and an unframed vertical box under C.
std::unique_ptr<Menu> SmallMenu(MenuRig& r) {
  auto menu = r.engine.NewMenu({});
  r.engine.AddSubmenu(1, 1, 25, Orientation::kHorizontal, kNoMenuFrame, kColors);
  r.engine.AddItem(" Top ", 2, 2, 1, "top help");
  r.engine.AddSubmenu(2, 2, 25, Orientation::kVertical, kFrame, kColors, "Head");
  r.engine.AddItem("Apple", 1, 1, 101, "apple help");
  r.engine.AddItem("Banana", 2, 1, 102, "banana help");
  r.engine.AddItem("Avocado", 3, 1, 103, "");
  r.engine.AddItem("Cherry", 4, 1, 104, "cherry help");
  r.engine.AddSubmenu(30, 4, 25, Orientation::kHorizontal, kNoMenuFrame, kColors);
  r.engine.AddItem("x1", 1, 2, 1041, "x1 help");
  r.engine.AddItem("x2", 4, 2, 1042, "x2 help");
  r.engine.EndSubmenu();
  r.engine.EndSubmenu();
  r.engine.EndSubmenu();
  r.engine.ResetMenu(*menu);
  r.engine.DisableItem(*menu, 102);
  return menu;
}

TEST(MenuEngine, KeysOfTheCommandTable) {
  struct Case {
    const char* name;
    std::vector<KeyStroke> keys;
    MenuItemId id;
    int key;
  };
  const std::vector<Case> cases = {
      {"down skips the disabled item", {kKeyEnter, kKeyDown, kKeyEnter}, 103, 13},
      {"ctrl-x and ctrl-z are down", {kKeyEnter, 0x2D18, 0x2C1A, kKeyEnter, kKeyEnter}, 1041, 13},
      {"up wraps to the last", {kKeyEnter, kKeyUp, kKeyEnter, kKeyEnter}, 1041, 13},
      {"ctrl-e and ctrl-w are up", {kKeyEnter, 0x1205, 0x1117, kKeyEnter}, 103, 13},
      {"end and home", {kKeyEnter, kKeyEnd, kKeyHome, kKeyEnter}, 101, 13},
      {"ctrl-q ctrl-c is last",
       {kKeyEnter, kCtrlQ, 0x2E03, kKeyEnter, kKeyEnd, kKeyEnter},
       1042,
       13},
      {"ctrl-q r is first", {kKeyEnter, kKeyEnd, kCtrlQ, 0x1372, kKeyEnter}, 101, 13},
      {"ctrl-q with another key does nothing", {kKeyEnter, kCtrlQ, 0x1E61, kKeyEnter}, 101, 13},
      {"f1 is no command", {kKeyEnter, 0x3B00, kKeyDown, kKeyEnter}, 103, 13},
      {"a letter: the first enabled match", {kKeyEnter, 0x1E61}, 101, 13},
      {"a disabled item is never matched", {kKeyEnter, 0x3042, kKeyEsc, kKeyEsc}, 1, 27},
      {"right in the box under the bar wraps to the same bar item",
       {kKeyEnter, kKeyDown, kKeyRight, kKeyEnter},
       103,
       13},
      {"escape on the bar", {kKeyEsc}, 1, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuRig r;
    auto menu = SmallMenu(r);
    for (KeyStroke k : c.keys) r.host.Keys({k});
    int key = -1;
    EXPECT_EQ(r.engine.MenuChoice(*menu, key), c.id);
    EXPECT_EQ(key, c.key);
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

TEST(MenuEngine, HorizontalBoxUnderAVerticalOneMovesOnInTheParent) {
  MenuRig r;
  auto menu = SmallMenu(r);
  int key = 0;
  // Cherry opens its bar of two; Right moves along it, Down closes it and moves down in the
  // parent (wrapping to Apple), Up on Cherry's bar moves up to Avocado.
  r.host.Keys({kKeyEnter, KeyForChar('c')});
  r.host.Then([&] {
    EXPECT_EQ(r.Chars(4, 30, 5), "x1 x2");
    EXPECT_EQ(r.Attr(4, 30), 0x70);
    EXPECT_EQ(r.Attr(4, 34), 0x1C);  // the 2 of x2
    r.host.Keys({kKeyRight});
    r.host.Then([&] {
      EXPECT_EQ(r.Attr(4, 33), 0x70);
      r.host.Keys({kKeyDown, kKeyEnter});
    });
  });
  EXPECT_EQ(r.engine.MenuChoice(*menu, key), 101);
  EXPECT_EQ(menu->open.size(), 2u);
  // Up on Cherry's bar closes it and moves up in the parent.
  EXPECT_EQ(r.Choose(*menu, {kKeyUp, kKeyEnter, kKeyUp, kKeyEnter}, key), 103);
  EXPECT_EQ(menu->open.size(), 2u);
}

TEST(MenuEngine, DrawsFrameHeaderLettersDisabledItemsAndHelp) {
  MenuRig r;
  auto menu = SmallMenu(r);
  r.machine.video.SetCursor(7, 9);
  r.machine.video.SetCursorShape(kBlockCursor);
  int key = 0;
  r.host.Keys({kKeyEnter});
  r.host.Then([&] {
    // Box from column 2 to 12 ("Avocado" + 4), rows 2 to 7; the header centred in the top row.
    EXPECT_EQ(r.Chars(2, 2, 11), "\xDA\xC4\xC4Head\xC4\xC4\xC4\xBF");
    EXPECT_EQ(r.Attr(2, 5), 0x1E);
    EXPECT_EQ(r.Attr(2, 4), 0x1F);
    EXPECT_EQ(r.Chars(3, 2, 11), "\xB3 Apple   \xB3");
    EXPECT_EQ(r.Attr(3, 3), 0x70);  // current
    EXPECT_EQ(r.Attr(4, 4), 0x08);  // disabled: no letter colour
    EXPECT_EQ(r.Attr(5, 4), 0x1C);  // the A of Avocado
    EXPECT_EQ(r.Attr(5, 5), 0x17);
    EXPECT_EQ(r.Chars(7, 2, 11), "\xC0" + std::string(9, '\xC4') + "\xD9");
    EXPECT_EQ(r.machine.video.RowText(25).substr(35, 10), "apple help");
    EXPECT_EQ(r.Attr(25, 40), 0x30);
    r.host.Keys({kKeyDown});
    r.host.Then([&] {
      // An empty help text leaves the row blank apart from the status tag.
      EXPECT_EQ(r.machine.video.RowText(25), "1" + std::string(76, ' ') + "DOS");
      EXPECT_EQ(r.Attr(25, 40), 0x30);
      r.host.Keys({kKeyEsc, kKeyEsc});
    });
  });
  EXPECT_EQ(r.engine.MenuChoice(*menu, key), 1);
  EXPECT_EQ(r.machine.video.CursorRow(), 7);
  EXPECT_EQ(r.machine.video.CursorCol(), 9);
  EXPECT_EQ(r.machine.video.GetCursorShape(), kBlockCursor);
}

TEST(MenuEngine, SetItemLabelKeepsTheLabelsLength) {
  MenuRig r;
  auto menu = SmallMenu(r);
  EXPECT_TRUE(r.engine.SetItemLabel(*menu, 103, "Fig"));
  EXPECT_EQ(r.engine.FindItem(*menu, 103)->Label(), "Fig    ");
  EXPECT_TRUE(r.engine.SetItemLabel(*menu, 101, "Apricots"));
  EXPECT_EQ(r.engine.FindItem(*menu, 101)->Label(), "Apric");
  EXPECT_FALSE(r.engine.SetItemLabel(*menu, 999, "x"));
  // An item added by reference shows, and takes, the caller's text.
  std::string label = "Ref", help = "ref help";
  auto other = r.engine.NewMenu({});
  r.engine.AddSubmenu(1, 1, 0, Orientation::kVertical, kNoMenuFrame, kColors);
  r.engine.AddItemRef(label, 1, 1, 7, help);
  r.engine.EndSubmenu();
  label = "Fed";
  EXPECT_EQ(r.engine.FindItem(*other, 7)->Label(), "Fed");
  r.engine.SetItemLabel(*other, 7, "Z");
  EXPECT_EQ(label, "Z  ");
}

TEST(MenuEngine, FindItemSearchesChildrenBeforeLaterItems) {
  MenuRig r;
  auto menu = r.engine.NewMenu({});
  r.engine.AddSubmenu(1, 1, 0, Orientation::kHorizontal, kNoMenuFrame, kColors);
  r.engine.AddItem("a", 1, 1, 1, "");
  r.engine.AddSubmenu(1, 2, 0, Orientation::kVertical, kFrame, kColors);
  r.engine.AddItem("deep", 1, 1, 5, "");
  r.engine.EndSubmenu();
  r.engine.AddItem("b", 3, 1, 5, "");
  r.engine.EndSubmenu();
  EXPECT_EQ(r.engine.FindItem(*menu, 5)->Label(), "deep");
  EXPECT_EQ(r.engine.FindItem(*menu, 6), nullptr);
}

TEST(MenuEngine, AFailedScreenCopySetsTheErrorFlag) {
  MenuRig r;
  auto menu = SmallMenu(r);
  int key = -1;
  {
    testing::HeapFiller full(r.machine.heap);
    r.host.Keys({kKeyEnter});
    EXPECT_EQ(r.engine.MenuChoice(*menu, key), 0);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(r.engine.Error());
  }
  // From then on nothing is done.
  EXPECT_EQ(r.engine.MenuChoice(*menu, key), 0);
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(r.engine.SetItemLabel(*menu, 101, "x"));
  r.engine.SelectItem(*menu, 103);
  EXPECT_TRUE(menu->open.empty());
  EXPECT_FALSE(menu->drawn);
}

}  // namespace
}  // namespace korvan
