/*
 * Plays whole conversations with the find, replace, line number and error address boxes and checks
 * what is drawn, what is stored and what is put back. Keys and callbacks are queued on the host in
 * the order they will be needed; a callback runs while a box waits, inspects the screen and queues
 * the next keys. SearchDialogState carries texts and options from one box or call to the next,
 * while ErrorAddressBox keeps its digits in the settings. A full heap takes away the copy of the
 * covered screen, but the boxes still have to work.
 */
#include "ui/search_dialogs.h"

#include "platform/key_codes.h"
#include "ui/error_address_box.h"
#include "ui/goto_line_box.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::HeapFiller;
using testing::ReferenceScreen;
using testing::TrimmedScreen;
using testing::UiRig;

TEST(FindDialog, AsksTextThenOptionsKeepingCase) {
  UiRig r;
  SearchDialogState state;
  std::string before = r.machine.video.ScreenText();
  r.host.Type("Begin\r");
  r.host.Then([&] {
    EXPECT_EQ(TrimmedScreen(r.machine.video), ReferenceScreen("find_options.txt"));
    EXPECT_EQ(r.AttrAt(2, 19), 54);  // frame
    EXPECT_EQ(r.AttrAt(3, 21), 61);  // "Find: "
    EXPECT_EQ(r.AttrAt(3, 27), 99);  // the text
    EXPECT_EQ(r.AttrAt(4, 20), 54);  // the blank line
    r.host.Type("wu\r");
  });
  EXPECT_TRUE(FindDialog(r.ui, state, SearchVariant::kNormal, {}));
  EXPECT_EQ(state.dialogFindText, "Begin");
  EXPECT_EQ(state.findOptions, "wu");
  EXPECT_TRUE(state.lastWasFind);
  // Both answers kept their small letters, yet upperCase is on afterward: the dialog must not
  // leave the line editor in its case-keeping state.
  EXPECT_TRUE(r.ui.lineOptions.upperCase);
  EXPECT_EQ(r.machine.video.ScreenText(), before);
}

TEST(FindDialog, EmptyOptionsAreOneBlankAndEscGoesBack) {
  UiRig r;
  SearchDialogState state;
  state.findOptions = "b";
  // Esc in the options box returns to the text box, which offers what was typed.
  r.host.Type("x\r\x1b");
  // The first Enter accepts x again, \x19 empties the options line that began as "b", and the last
  // Enter accepts it. The empty line is stored as one blank.
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(3).find("Find: x"), std::string::npos);
    EXPECT_EQ(r.machine.video.RowText(4).find("Options"), std::string::npos);
    r.host.Type("\r\x19\r");
  });
  EXPECT_TRUE(FindDialog(r.ui, state, SearchVariant::kNormal, {}));
  EXPECT_EQ(state.findOptions, " ");
  r.host.Type("\x1b");
  EXPECT_FALSE(FindDialog(r.ui, state, SearchVariant::kNormal, {}));
}

TEST(FindDialog, BlockVariantOffersTheStartOfTheBlock) {
  UiRig r;
  SearchDialogState state;
  state.dialogFindText = "old";
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(4).find("Find: begin "), std::string::npos);
    r.host.Type("\r\r");
  });
  // The offer stops at the line break, so "begin" appears in place of the remembered "old", and
  // Enter stores it.
  std::string block = "begin\r\n  x := 1;";
  EXPECT_TRUE(FindDialog(r.ui, state, SearchVariant::kBlock, {2, block}));
  EXPECT_EQ(state.dialogFindText, "begin");

  // No block, chosen from the menu: the notice, then an empty offer.
  state.reportMissingBlock = true;
  // The inner callback has to wait until Esc has closed the notice. By then dialogFindText is
  // "begin" from the first call, so the five blanks show that a missing block does not fall back
  // on the remembered text.
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.ScreenText().find("No marked block"), std::string::npos);
    r.host.Keys({kKeyEsc});
    r.host.Then([&] {
      EXPECT_EQ(r.Chars(4, 27, 5), "     ");
      r.host.Type("\x1b");
    });
  });
  EXPECT_FALSE(FindDialog(r.ui, state, SearchVariant::kBlock, {2, std::nullopt}));
  // Cleared by the call, so the notice is not repeated unless the flag is set again.
  EXPECT_FALSE(state.reportMissingBlock);
}

TEST(FindDialog, FromAKeyUsesTheWindowsRow) {
  UiRig r;
  SearchDialogState state;
  // With fromMenu off the passed row counts: 14 puts the prompt on row 15, inside the frame.
  state.fromMenu = false;
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(15).find("Find: "), std::string::npos);
    r.host.Type("\x1b");
  });
  FindDialog(r.ui, state, SearchVariant::kNormal, {14, std::nullopt});
}

TEST(FindDialog, FullHeapReportsAndGoesOn) {
  UiRig r;
  HeapFiller full(r.machine.heap);
  SearchDialogState state;
  // Each of the two boxes reports the lack of memory, and each report needs its own Esc before the
  // following keys can reach the input line.
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(25).find("Insufficient memory"), std::string::npos);
    r.host.Keys({kKeyEsc});
    r.host.Type("a\r");
    r.host.Then([&] {  // the options box has no copy either
      r.host.Keys({kKeyEsc});
      r.host.Type("\r");
    });
  });
  EXPECT_TRUE(FindDialog(r.ui, state, SearchVariant::kNormal, {}));
  EXPECT_EQ(state.dialogFindText, "a");
}

TEST(ReplaceDialog, GrowsOneFrameAndEscStepsBack) {
  UiRig r;
  SearchDialogState state;
  r.host.Type("foo\rbar\x1b");  // Esc in With: back to Replace, with foo offered
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(6).find("Replace: foo"), std::string::npos);
    EXPECT_EQ(r.machine.video.At(8, 19).ch, ' ');  // the With frame is gone
    r.host.Type("\rBar\r");
    r.host.Then([&] {
      EXPECT_EQ(TrimmedScreen(r.machine.video), ReferenceScreen("replace_options.txt"));
      r.host.Type("gn\r");
    });
  });
  // "bar" was abandoned with Esc and "Bar" typed later; the stored text is "Bar", so the new
  // letters are not appended to the old ones.
  EXPECT_TRUE(ReplaceDialog(r.ui, state, SearchVariant::kNormal, {}));
  EXPECT_EQ(state.dialogFindText, "foo");
  EXPECT_EQ(state.dialogReplaceText, "Bar");
  EXPECT_EQ(state.replaceOptions, "gn");
  EXPECT_FALSE(state.lastWasFind);
  EXPECT_EQ(r.machine.video.RowText(6), std::string(80, ' '));
}

TEST(ReplaceDialog, EscInOptionsReturnsToWith) {
  UiRig r;
  SearchDialogState state;
  state.fromMenu = true;
  // Esc steps back one box and keeps the answer: With offers b again, and two more Enters accept
  // it and the empty options.
  r.host.Type("a\rb\r\x1b");
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(8).find("   With: b"), std::string::npos);
    r.host.Type("\r\r");
  });
  EXPECT_TRUE(ReplaceDialog(r.ui, state, SearchVariant::kBlock, {2, "x"}));
  EXPECT_EQ(state.replaceOptions, " ");
}

TEST(GotoLineBox, LimitsAndEsc) {
  UiRig r;
  r.host.Then([&] {
    EXPECT_EQ(r.Chars(9, 19, 26), "\xB3 Goto line number: 1    \xB3");
    EXPECT_EQ(r.AttrAt(9, 21), 61);
    EXPECT_EQ(r.AttrAt(9, 39), 99);
    // The box offers 1 and the first digit replaces it; if 0 were appended, the resulting 10 would
    // be accepted. 0 and 33001 are refused and the box stays open, so 33000 is the highest number
    // it takes.
    r.host.Type("0\r33001\r33000\r");
  });
  EXPECT_EQ(GotoLineBox(r.ui), 33000);
  EXPECT_EQ(r.host.Tones().size(), 4u);  // two refusals, two beeps of two tones
  EXPECT_EQ(r.Chars(9, 19, 26), std::string(26, ' '));
  r.host.Type("12\x1b");
  // Zero can stand for Esc because a typed 0 is refused.
  EXPECT_EQ(GotoLineBox(r.ui), 0);
}

TEST(GotoLineBox, FullHeapReportsAndLeavesTheBox) {
  UiRig r;
  HeapFiller full(r.machine.heap);
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(25).find("Insufficient memory"), std::string::npos);
    r.host.Keys({kKeyEsc});
    r.host.Type("42\r");
  });
  EXPECT_EQ(GotoLineBox(r.ui), 42);
  EXPECT_EQ(r.Chars(9, 21, 18), "Goto line number: ");  // nothing to put back
}

TEST(ErrorAddressBox, EditsHexDigitsAroundTheColon) {
  struct Case {
    std::vector<KeyStroke> keys;
    std::string segment, offset;
  };
  auto typed = [](std::string_view s) {
    std::vector<KeyStroke> k;
    for (char c : s) k.push_back(KeyForChar(c));
    return k;
  };
  auto join = [](std::vector<KeyStroke> a, std::vector<KeyStroke> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Typing overwrites digits and steps over the colon, so the fifth of "12345678" lands in the
  // offset. "g" is ignored, and Esc drops the edit. At the last digit the cursor stays put: after
  // End, 9 gives 0009 and f then gives 000F. Four Rights from the start reach the offset's first
  // digit; four Lefts from the end reach the segment's last, and Left after Home does not move.
  const std::vector<Case> cases = {
      {typed("12345678\r"), "1234", "5678"},
      {typed("g\r"), "0000", "0000"},
      {typed("ab\x1b"), "0000", "0000"},
      {join({kKeyEnd}, typed("9f\r")), "0000", "000F"},
      {join({kKeyRight, kKeyRight, kKeyRight, kKeyRight}, typed("c\r")), "0000", "C000"},
      {join({kKeyEnd, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyHome, kKeyLeft}, typed("e\r")),
       "E000", "0000"},
  };
  for (const Case& c : cases) {
    UiRig r;
    // Zeros in both halves make a digit written to the wrong place visible.
    r.settings.SetText(settings_offset::kErrorSegment, 5, "0000");
    r.settings.SetText(settings_offset::kErrorOffset, 5, "0000");
    for (KeyStroke k : c.keys) r.host.Keys({k});
    ErrorAddressBox(r.ui);
    EXPECT_EQ(r.settings.Text(settings_offset::kErrorSegment, 5), c.segment);
    EXPECT_EQ(r.settings.Text(settings_offset::kErrorOffset, 5), c.offset);
    EXPECT_TRUE(r.machine.video.GetCursorShape().Hidden());
    EXPECT_EQ(r.machine.video.RowText(25), std::string(80, ' '));
  }
}

TEST(ErrorAddressBox, Looks) {
  UiRig r;
  r.settings.SetText(settings_offset::kErrorSegment, 5, "3B0A");
  r.settings.SetText(settings_offset::kErrorOffset, 5, "0CF6");
  r.host.Then([&] {
    EXPECT_EQ(r.Chars(7, 31, 25), "\xDA\xC4\xC4\xC4Use hex notation\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(r.Chars(8, 31, 25), "\xB3 Find error  3B0A:0CF6 \xB3");
    EXPECT_EQ(r.AttrAt(8, 33), 61);
    EXPECT_EQ(r.AttrAt(8, 45), 99);
    // The first 54 is a column, the second the frame's attribute. The nine characters of the
    // address fill columns 45 to 53, so the field's color has to end there.
    EXPECT_EQ(r.AttrAt(8, 54), 54);
    EXPECT_EQ(r.machine.video.CursorCol(), 45);
    EXPECT_EQ(r.machine.video.GetCursorShape(), kBlockCursor);
    EXPECT_NE(r.machine.video.RowText(25).find("Example: 3B0A:0CF6"), std::string::npos);
    r.host.Keys({kKeyEsc});
  });
  ErrorAddressBox(r.ui);
}

}  // namespace
}  // namespace korvan
