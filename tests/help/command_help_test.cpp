/*
 * Checks the command help first as plain card text, asked for by section number, and then as
 * screens shown by CommandHelp. In the screen tests the keys and the checks between them are
 * queued on the headless host before CommandHelp is called, because the call returns only once the
 * queued keys have closed the help. A queued check sees the screen that the keys before it brought
 * up.
 */
#include "help/command_help.h"

#include <gtest/gtest.h>

#include <string>

#include "help/command_cards.h"
#include "help/reference_screen.h"
#include "platform/key_codes.h"
#include "ui/screen_rows.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::ExpectHelpScreen;
using testing::UiRig;

TEST(CommandCards, EveryLineHasItsCardsWidth) {
  const size_t widths[kCommandSections] = {45, 49, 55, 55, 54, 59, 50, 25, 35, 52};
  // Delete text ends with Undo and Redo.
  const size_t counts[kCommandSections] = {11, 12, 10, 13, 6, 9, 8, 10, 2, 8};
  for (int section = 1; section <= kCommandSections; ++section) {
    SCOPED_TRACE(CommandSectionTitle(section));
    auto lines = CommandCardLines(section);
    EXPECT_EQ(lines.size(), counts[section - 1]);
    for (const std::string& line : lines) {
      // The marker line is one column short of its card: 48 in section 2 instead of 49.
      const bool marker = line.find("..<9>") != std::string::npos;
      EXPECT_EQ(line.size(), widths[section - 1] - (marker ? 1 : 0)) << "[" << line << "]";
    }
  }
}

TEST(CommandCards, FieldsLineUp) {
  struct Case {
    int section, line;
    const char* text;
  };
  // Trailing blanks count, as they fill the second key column: the Scroll up line is padded to the
  // 45 columns of section 1.
  const Case cases[] = {
      {1, 4, "Word right          <Ctrl-F>     <Ctrl-Right>"},
      {1, 7, "Scroll up           <Ctrl-W>                 "},
      {2, 11, "Set marker 0..9       <Ctrl-K><0>..<9>          "},
      {3, 9, "Undo last change            <Alt-Backspace>            "},
      {4, 8, "Copy block from another window                     <F7>"},
      {4, 9, "Move block from within window      <Ctrl-K><V>         "},
      {5, 2, "Find marked block text                      <Alt-S><I>"},
      {8, 1, "Compile menu      <Alt-C>"},
      {10, 8, "Exit Korvan                 <Alt-X>                 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandCardLines(c.section)[static_cast<size_t>(c.line - 1)], c.text);
  }
  EXPECT_EQ(CommandSectionTitle(2), " Extended cursor commands ");
  // Numbers outside the sections get a general title and an empty card.
  EXPECT_EQ(CommandSectionTitle(11), " commands ");
  EXPECT_TRUE(CommandCardLines(0).empty());
}

TEST(CommandHelp, MenuAndCardB) {
  UiRig rig;
  rig.host.Then([&] { ExpectHelpScreen(rig.machine.video, "help_menu.txt"); });
  rig.host.Keys({kKeyDown, kKeyEnter});
  rig.host.Then([&] {
    ExpectHelpScreen(rig.machine.video, "card_b.txt");
    EXPECT_EQ(rig.AttrAt(5, 30), rig.ui.Color(kHelpBorderColor));
    EXPECT_EQ(rig.AttrAt(8, 40), rig.ui.Color(kNormalHelpColor));
  });
  // The first Esc closes the card, the second the menu; CommandHelp returns after that.
  rig.host.Keys({kKeyEsc, kKeyEsc});
  CommandHelp(rig.ui);
}

TEST(CommandHelp, LetterOpensACardAndEscGoesBackToItsSection) {
  for (int rows : {25, 50}) {
    SCOPED_TRACE(rows);
    UiRig rig;
    rig.UseRows(rows);
    const std::string before = rig.machine.video.ScreenText();
    // Gives the first match as row and column from 1, so (0, 0) can stand for not found.
    auto find = [&](const std::string& text) {
      for (int row = 1; row <= rows; ++row) {
        size_t at = rig.Chars(row, 1, 80).find(text);
        if (at != std::string::npos) return std::pair<int, int>(row, static_cast<int>(at) + 1);
      }
      return std::pair<int, int>(0, 0);
    };
    rig.host.Type("d");
    rig.host.Then([&] {
      EXPECT_NE(find(" Block commands ").first, 0);
      EXPECT_NE(find("Print marked block").first, 0);
      EXPECT_NE(rig.machine.video.RowText(rows).find("<Esc> returns to the sections"),
                std::string::npos);
    });
    rig.host.Keys({kKeyEsc});
    rig.host.Then([&] {
      auto [row, col] = find("D. Block commands");
      // Leaves just this callback when the text is missing, so row - 1 below is not used with row
      // 0; the Esc queued next still closes the help.
      ASSERT_NE(row, 0);
      // The letter D is at col, so col + 4 falls inside the title.
      EXPECT_EQ(rig.AttrAt(row, col + 4), rig.ui.Color(kSelectedHelpItem));
      EXPECT_EQ(rig.AttrAt(row - 1, col), rig.ui.Color(kHighlightedHelp)) << "a letter";
      EXPECT_EQ(rig.AttrAt(row - 1, col + 4), rig.ui.Color(kNormalHelpColor));
      EXPECT_EQ(find("Print marked block").first, 0);
    });
    rig.host.Keys({kKeyEsc});
    CommandHelp(rig.ui);
    EXPECT_EQ(rig.machine.video.ScreenText(), before);
  }
}

}  // namespace
}  // namespace korvan
