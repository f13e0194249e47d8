/*
 * Runs the prompt and number fields against scripted keys on a headless machine and checks the
 * answer, the screen and the tones. Each script is queued before the call that blocks on it; a
 * step given to Then inspects the screen while the prompt waits, then supplies the keys that let
 * it go on. Number prompts ask again until an answer is accepted or Esc keeps the old value.
 */
#include "ui/line_input.h"

#include "platform/key_codes.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::HeapFiller;
using testing::UiRig;

TEST(PromptBox, FramesTheFullWidthAndEdits) {
  UiRig r;
  // Fills the row the box will cover, so the last check can tell a restored row from a merely
  // blanked one.
  r.machine.video.WriteString(5, 1, std::string(80, '#'), 0x07);
  std::string text = "*.PAS";
  r.host.Then([&] {
    VideoMemory& v = r.machine.video;
    EXPECT_EQ(v.RowText(4),
              "┌──────────────── Edit file name - press <Enter> for directory "
              "────────────────┐");
    EXPECT_EQ(v.RowText(5), "│ File to edit: *.PAS" + std::string(58, ' ') + "│");
    EXPECT_EQ(
        v.RowText(6), "└" + [] {
          std::string s;
          for (int i = 0; i < 78; ++i) s += "─";
          return s;
        }() + "┘");
    // Border in column 1, a blank in 2 and the 14-character prompt in 3 to 16 leave the field 62
    // cells, 17 to 78. Five offered characters put the cursor at 22.
    EXPECT_EQ(r.AttrAt(4, 1), 54);   // border
    EXPECT_EQ(r.AttrAt(4, 20), 52);  // title
    EXPECT_EQ(r.AttrAt(5, 2), 54);   // the blank line
    EXPECT_EQ(r.AttrAt(5, 3), 61);   // prompt
    EXPECT_EQ(r.AttrAt(5, 17), 99);  // text
    EXPECT_EQ(r.AttrAt(5, 78), 99);  // the field runs to column 78
    EXPECT_EQ(r.AttrAt(5, 79), 54);
    EXPECT_EQ(r.machine.video.CursorCol(), 22);
    r.host.Type("prog\r");
  });
  EXPECT_FALSE(
      PromptBox(r.ui, "File to edit: ", " Edit file name - press <Enter> for directory ", 4, text));
  EXPECT_EQ(text, "PROG");
  EXPECT_EQ(r.machine.video.RowText(5), std::string(80, '#'));
}

TEST(PromptBox, LongAnswerScrollsInsideTheBox) {
  UiRig r;
  std::string text;
  r.host.Type(std::string(70, 'a') + "\r");
  PromptBox(r.ui, "File to edit: ", "", 2, text);
  EXPECT_EQ(text, std::string(70, 'A'));
  EXPECT_EQ(r.ui.lineOptions.visibleWidth, 0);  // put back
}

// A character the prompt cannot hold, typed or pasted, private-use ones included, is refused
// with the error sound, and what comes after it goes on as if it was never typed.
TEST(PromptBox, ACharacterCodePage437LacksIsRefusedWithABeep) {
  UiRig r;
  std::string text = "*.PAS";
  // The literal is split before a and b because a hex escape would swallow them as further digits.
  // Two characters are refused before a, and one inside the bracketed paste before b.
  r.host.Input(
      "\xe2\x82\xac\xee\x80\x80"
      "a\x1b[200~\xf0\x9f\x98\x80"
      "b\x1b[201~\r");
  EXPECT_FALSE(PromptBox(r.ui, "File to edit: ", "", 4, text));
  EXPECT_EQ(text, "AB");                 // the first key taken still replaces the offered text
  EXPECT_EQ(r.host.Tones().size(), 6u);  // three beeps of two tones
}

TEST(PromptBox, FullHeapReportsAndStillAsks) {
  UiRig r;
  // Declared after the rig, so it is destroyed first and returns its blocks while the heap still
  // exists.
  HeapFiller full(r.machine.heap);
  std::string text;
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(25).find("Insufficient memory"), std::string::npos);
    r.host.Keys({kKeyEsc});
    r.host.Then([&] {
      EXPECT_NE(r.machine.video.RowText(3).find("File to read: "), std::string::npos);
      r.host.Type("x\r");
    });
  });
  EXPECT_FALSE(PromptBox(r.ui, "File to read: ", "", 2, text));
  EXPECT_EQ(text, "X");
  // Nothing could be saved, so the box stays on the screen.
  EXPECT_NE(r.machine.video.RowText(3).find("File to read: X"), std::string::npos);
}

TEST(NumberInput, LimitsAndRetries) {
  struct Case {
    std::string typed;  // answers in turn, each ended by Enter
    int32_t result;
    int beeps;
  };
  // Each refused answer costs one beep, which is two tones: 12a and -5 are both refused before 7
  // is taken, giving four. The limits themselves, 1 and 33000, are accepted.
  const std::vector<Case> cases = {
      {"1234\r", 1234, 0},    {"0\r1\r", 1, 1},    {"33001\r33000\r", 33000, 1},
      {"12a\r-5\r7\r", 7, 2}, {"\x19\r9\r", 9, 1},  // an empty answer is no number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    UiRig r;
    int32_t value = 5;
    r.host.Type(c.typed);
    EXPECT_FALSE(NumberInput(r.ui, "Goto line number: ", 9, 21, 5, 61, 99, 1, 33000, value));
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(r.host.Tones().size(), static_cast<size_t>(2 * c.beeps));
    EXPECT_TRUE(r.ui.lineOptions.trim);
  }
}

TEST(NumberInput, EqualLimitsTakeAnyNumberAndEscKeepsTheValue) {
  UiRig r;
  int32_t value = 3;
  r.host.Type("99999\r");
  NumberInput(r.ui, "N: ", 1, 1, 6, 7, 7, 0, 0, value);
  EXPECT_EQ(value, 99999);
  r.host.Type("12\x1b");
  // Esc returns true and repaints the kept number over the typed 12. The six-cell field covers
  // columns 4 to 9, so column 9 is its last cell.
  EXPECT_TRUE(NumberInput(r.ui, "N: ", 1, 1, 6, 7, 0x70, 0, 0, value));
  EXPECT_EQ(value, 99999);
  EXPECT_EQ(r.Chars(1, 1, 10), "N: 99999  ");
  EXPECT_EQ(r.AttrAt(1, 9), 0x70);
}

TEST(NumberInput, LongPromptShowsTheMessageAndWaits) {
  UiRig r;
  int32_t value = 10;
  const std::string prompt = "Editor working memory size (bytes): ";
  r.host.Type("1\r");
  // 1 is below the minimum of 16384. The 32-character message fits over this 36-character prompt
  // and replaces the tones. The space only dismisses it; 20000 is the new answer.
  r.host.Then([&] {
    EXPECT_EQ(r.Chars(3, 5, 42),
              std::string("Invalid number. Press any key...") + std::string(10, ' '));
    r.host.Type(" ");
    r.host.Type("20000\r");
  });
  NumberInput(r.ui, prompt, 3, 5, 5, 61, 99, 16384, 65521, value);
  EXPECT_EQ(value, 20000);
  EXPECT_TRUE(r.host.Tones().empty());
}

TEST(NumberBox, FramesPromptAndField) {
  UiRig r;
  int32_t value = 250;
  r.host.Then([&] {
    // Two borders, two blanks, a 7-character prompt and a 5-cell field make 16 columns. The title
    // leaves 7 line characters, split 3 before and 4 after.
    EXPECT_EQ(r.Chars(10, 30, 16), "\xDA\xC4\xC4\xC4 Delay \xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(r.Chars(11, 30, 16), "\xB3 Msecs: 250   \xB3");
    EXPECT_EQ(r.AttrAt(11, 31), 54);
    EXPECT_EQ(r.AttrAt(11, 32), 61);
    EXPECT_EQ(r.AttrAt(11, 39), 99);
    r.host.Keys({kKeyEsc});
  });
  NumberBox(r.ui, "Msecs: ", " Delay ", 10, 30, 5, 0, 1000, value);
  EXPECT_TRUE(r.ui.numberBoxEscaped);
  EXPECT_EQ(value, 250);
  EXPECT_EQ(r.Chars(11, 30, 16), std::string(16, ' '));
}

}  // namespace
}  // namespace korvan
