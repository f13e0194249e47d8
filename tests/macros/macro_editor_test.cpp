// The macro editor driven key by key: the command keys, Insert and Overtype, Literal mode by
// Scroll Lock, the 255-keystroke limit, Up and Down by position, and the flowing layout.
#include "macros/macro_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "macro_rig.h"
#include "macros/key_names.h"
#include "platform/key_codes.h"

namespace korvan::testing {
namespace {

constexpr KeyStroke kF1 = 0x3B00;

// The names of the keystrokes one after another.
std::string Names(const KeystrokeList& keys) {
  std::string out;
  for (KeyStroke k : keys.Keys()) out += KeyName(k).text;
  return out;
}

KeystrokeList Chars(const std::string& text) {
  KeystrokeList list;
  for (char c : text) list.Append(KeyForChar(c));
  return list;
}

// Runs the editor on `start` with the keys typed one at a time.
MacroEditResult Edit(MacroRig& rig, const KeystrokeList& start,
                     const std::vector<KeyStroke>& typed) {
  // The keys are queued once the script is under way inside the editor, and the last of them must
  // close it, or the call below would not return.
  rig.host.Then([&] {
    for (KeyStroke k : typed) rig.host.Keys({k});
  });
  return MacroEditor(rig.ui, kF1, start);
}

// Editing starts at the first keystroke in insert mode. With abc, Ins then X and Y replaces a and
// b, giving XYc. Esc drops the edits and reports modified as false, as do commands that changed
// nothing.
TEST(MacroEditor, CommandKeysEditTheCopy) {
  struct Case {
    const char* what;
    std::string start;
    std::vector<KeyStroke> typed;
    std::string result;
    bool modified;
  } cases[] = {
      {"accepted unchanged", "ab", {kKeyEnter}, "ab", false},
      {"typed keys go in at the cursor",
       "ab",
       {kKeyRight, KeyForChar('x'), kKeyEnter},
       "axb",
       true},
      {"function keys are keystrokes too", "", {kF1, kKeyEnter}, "<F1>", true},
      {"Del at the cursor", "abc", {kKeyRight, kKeyDel, kKeyEnter}, "ac", true},
      {"Del past the end does nothing",
       "ab",
       {kKeyRight, kKeyRight, kKeyDel, kKeyEnter},
       "ab",
       false},
      {"BkSp before the cursor",
       "abc",
       {kKeyRight, kKeyRight, kKeyBackspace, kKeyEnter},
       "ac",
       true},
      {"BkSp at the start does nothing", "ab", {kKeyBackspace, kKeyEnter}, "ab", false},
      {"Left stops at the start", "ab", {kKeyLeft, KeyForChar('x'), kKeyEnter}, "xab", true},
      {"Ins toggles overtype",
       "abc",
       {kKeyIns, KeyForChar('X'), KeyForChar('Y'), kKeyEnter},
       "XYc",
       true},
      {"overtype past the end appends",
       "a",
       {kKeyIns, kKeyRight, KeyForChar('b'), kKeyEnter},
       "ab",
       true},
      {"Ctrl-BkSp empties the list", "abc", {kKeyCtrlBackspace, kKeyEnter}, "", true},
      {"Esc gives back the original", "abc", {kKeyDel, KeyForChar('x'), kKeyEsc}, "abc", false},
      {"a word past the name table is ignored", "a", {0xA600, kKeyEnter}, "a", false},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    MacroEditResult r = Edit(rig, Chars(c.start), c.typed);
    EXPECT_EQ(Names(r.keys), c.result) << c.what;
    EXPECT_EQ(r.modified, c.modified) << c.what;
    // Shows that the editor did not close before the typed keys were used up.
    EXPECT_TRUE(rig.host.ScriptDone()) << c.what;
  }
}

TEST(MacroEditor, ScrollLockMakesEveryKeyALiteral) {
  MacroRig rig;
  KeyboardService& kb = rig.machine.keyboard;
  // The callbacks are nested because the lock state must change between keys: an inner one is
  // queued behind the keys of the outer one, which are thus read under the state set for them.
  rig.host.Then([&] {
    EXPECT_EQ(rig.Chars(11, 48, 9), " Command ");
    kb.SetFlags(kScrollLockFlag);
    rig.host.Keys({kKeyEnter, kKeyEsc});
    rig.host.Then([&] {
      EXPECT_EQ(rig.Chars(11, 48, 9), " Literal ");
      rig.host.Keys({kKeyLeft});
      rig.host.Then([&] {
        // Cleared only after Left was read; with the lock still on, the Enter that follows would
        // be stored and the editor would stay open.
        kb.SetFlags(0);
        rig.host.Keys({kKeyEnter});
      });
    });
  });
  MacroEditResult r = MacroEditor(rig.ui, kF1, Chars("a"));
  // Literals go in at the cursor, which starts at the a and moves on with each one, so the three
  // stand in typing order before it.
  EXPECT_EQ(Names(r.keys), "<Enter><Esc><Left>a");
  EXPECT_TRUE(r.modified);
}

// The mode shown follows Scroll Lock while the editor waits for a key.
TEST(MacroEditor, TheModeFollowsScrollLockWhileWaiting) {
  MacroRig rig;
  KeyboardService& kb = rig.machine.keyboard;
  // No key is queued here, so the next callback sees a mode redrawn while the editor was still
  // waiting.
  rig.host.Then([&] { kb.SetFlags(kScrollLockFlag); });
  rig.host.Then([&] {
    EXPECT_EQ(rig.Chars(11, 48, 9), " Literal ");
    kb.SetFlags(0);
  });
  rig.host.Then([&] {
    EXPECT_EQ(rig.Chars(11, 48, 9), " Command ");
    rig.host.Keys({kKeyEnter});
  });
  MacroEditResult r = MacroEditor(rig.ui, kF1, Chars("a"));
  EXPECT_EQ(Names(r.keys), "a");
  EXPECT_TRUE(rig.host.ScriptDone());
}

TEST(MacroEditor, AFullMacroRefusesInsertsButOvertypesItsLastKeystroke) {
  MacroRig rig;
  KeystrokeList full = Chars(std::string(kMaxMacroKeys, 'a'));
  // As many Rights as keystrokes put the cursor past the last one. There x is refused, since the
  // list is full; after Ins, y replaces the last keystroke and z replaces y, which leaves 254 a's
  // and a z.
  std::vector<KeyStroke> typed(kMaxMacroKeys, kKeyRight);
  typed.push_back(KeyForChar('x'));
  typed.push_back(kKeyIns);
  typed.push_back(KeyForChar('y'));
  typed.push_back(KeyForChar('z'));
  typed.push_back(kKeyEnter);
  MacroEditResult r = Edit(rig, full, typed);
  EXPECT_EQ(Names(r.keys), std::string(kMaxMacroKeys - 1, 'a') + "z");
}

TEST(MacroEditor, NamesFlowAcrossTheBoxAndWrapBeforeTheLastColumn) {
  MacroRig rig;
  // Eight names of seven columns fill 56 of the 59 interior columns; the ninth moves down.
  KeystrokeList enters(std::vector<KeyStroke>(9, kKeyEnter));
  rig.host.Then([&] {
    EXPECT_EQ(rig.Chars(11, 10, 21), "\xDA\xC4 Macro: <F1> \xC4\xC4\xC4\xC4\xC4\xC4");
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += "<Enter>";
    EXPECT_EQ(rig.Chars(12, 11, 59), eight + "   ");
    EXPECT_EQ(rig.Chars(13, 11, 8), "<Enter> ");
    // The hint starts in column 4 with the four arrow characters of the PC character set.
    EXPECT_EQ(rig.Chars(25, 1, 80).substr(3, 9), "\x1b\x18\x19\x1a to m");
    rig.host.Keys({kKeyEnter});
  });
  MacroEditor(rig.ui, kF1, enters);
}

// Down then Up ends one place right of the start: the tenth name stands seven columns in, under
// the second, so Up goes to index 1 and not 0.
TEST(MacroEditor, UpAndDownMoveByPosition) {
  // 20 names of seven columns: rows of 8, 8 and 4. The ninth name's place is at the end of the
  // first row, so Down from the first reaches the tenth.
  struct Case {
    const char* what;
    std::vector<KeyStroke> typed;
    int xAt;  // where the x went in, from 0
  } cases[] = {
      {"down from the first", {kKeyDown}, 9},
      {"down then up", {kKeyDown, kKeyUp}, 1},
      {"up on the first row goes to the start", {kKeyRight, kKeyRight, kKeyUp}, 0},
      {"down from the second row's end passes the short last row",
       {kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight,
        kKeyRight, kKeyDown},
       20},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    std::vector<KeyStroke> typed = c.typed;
    typed.push_back(KeyForChar('x'));
    typed.push_back(kKeyEnter);
    MacroEditResult r = Edit(rig, KeystrokeList(std::vector<KeyStroke>(20, kKeyEnter)), typed);
    std::vector<KeyStroke> want(20, kKeyEnter);
    // The 20 keystrokes are alike, so the x alone tells where the cursor was.
    want.insert(want.begin() + c.xAt, KeyForChar('x'));
    EXPECT_EQ(Names(r.keys), Names(KeystrokeList(want))) << c.what;
  }
}

TEST(MacroEditor, TheCursorStaysInTheBoxAsItScrolls) {
  MacroRig rig;
  // 255 names of seven columns take 32 rows, the box shows 12.
  std::vector<KeyStroke> typed;
  std::vector<int> rows;
  auto note = [&] { rows.push_back(rig.machine.video.CursorRow()); };
  KeystrokeList keys(std::vector<KeyStroke>(kMaxMacroKeys, kKeyEnter));
  rig.host.Then([&] {
    note();
    // From the first keystroke, 254 steps reach the last, in the 32nd row, and force the box to
    // scroll.
    for (int i = 0; i < 254; ++i) rig.host.Keys({kKeyRight});
    rig.host.Then([&] {
      note();
      EXPECT_EQ(rig.Chars(24, 10, 1), "\xC0") << "the frame is kept";
      // More than the 31 rows above, so the surplus Ups meet the top of the list.
      for (int i = 0; i < 40; ++i) rig.host.Keys({kKeyUp});
      rig.host.Then([&] {
        note();
        EXPECT_EQ(rig.machine.video.CursorCol(), 11);
        rig.host.Keys({kKeyEnter});
      });
    });
  });
  MacroEditor(rig.ui, kF1, keys);
  // The box takes screen rows 12 to 23: the cursor starts on the top one, is held on the bottom
  // one at the end of the list and is back on top after the Ups.
  EXPECT_EQ(rows, (std::vector<int>{12, 23, 12}));
}

}  // namespace
}  // namespace korvan::testing
