/*
 * Runs the line editor on a whole machine with scripted keys and checks the text it leaves, its
 * cancel result and what it shows on screen. Most tests queue all keys at once through Edit::Run.
 * Those that must look at the screen in mid-edit queue steps with Then, which run when the editor
 * waits for its next key, and each step must supply the keys that let the edit go on. EditLine
 * changes the offered string in place and returns true when the edit was cancelled.
 */
#include "platform/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace korvan {
namespace {

std::vector<KeyStroke> Typed(std::string_view text) {
  std::vector<KeyStroke> keys;
  for (char c : text) keys.push_back(KeyForChar(c));
  return keys;
}

// Joins key lists so that a case can mix named keys with typed text. The left list is a copy, so
// neither operand changes.
std::vector<KeyStroke> operator+(std::vector<KeyStroke> a, const std::vector<KeyStroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One machine with its script, options and field. Members are initialized in declaration order, so
// host must stay above machine, which is built on it. The field is at row 5, column 10, holds 12
// characters, and shows text in 0x70 and control letters in 0x4F.
struct Edit {
  HeadlessHost host;
  Machine machine{host, MachineConfig{}};
  LineEditOptions options;
  LineEditField field{5, 10, 12, 0x70, 0x4F};

  // Runs one edit with `keys`; returns the answer, and whether it was cancelled.
  std::pair<std::string, bool> Run(std::string offered, const std::vector<KeyStroke>& keys) {
    for (KeyStroke k : keys) host.Keys({k});
    bool escaped = EditLine(machine.video, machine.keyboard, options, field, offered);
    // Keys left in the script mean that the edit ended too early, even if the answer happens to be
    // right.
    EXPECT_TRUE(host.ScriptDone());
    return {offered, escaped};
  }
};

TEST(LineEditor, KeyTable) {
  struct Case {
    const char* name;
    std::string offered;
    std::vector<KeyStroke> keys;
    std::string answer;
  };
  // Each edit starts with the cursor after the offered text, in insert mode, and only typed
  // letters are upper-cased: "ab cd" with word left and 'x' gives "ab Xcd". In the Ctrl-T case
  // Home and Ctrl-F put the cursor on the C, and Ctrl-T removes "CD" with both blanks, so "AB CD
  // EF" becomes "AB EF".
  const std::vector<Case> cases = {
      {"first character replaces and is upper-cased", "*.PAS", Typed("a\r"), "A"},
      {"a command first: nothing replaced", "*.PAS", std::vector{kKeyLeft} + Typed("x\r"),
       "*.PAXS"},
      {"Ctrl-P is ignored, Ctrl-A word left", "ab cd", Typed("\x10\x01x\r"), "ab Xcd"},
      {"trimmed on accept", "", Typed("  prog.pas  \r"), "PROG.PAS"},
      {"Home and End", "BC",
       std::vector{kKeyHome} + Typed("a") + std::vector{kKeyEnd} + Typed("d\r"), "ABCD"},
      {"Ctrl-S Ctrl-D move", "AC", Typed("\x13\x13\x04") + Typed("b\r"), "ABC"},
      {"Ctrl-Q S and Ctrl-Q D", "BC", Typed("\x11s") + Typed("a\x11\x04") + Typed("d\r"), "ABCD"},
      {"restore with Ctrl-R", "OLD", Typed("new\x12\r"), "OLD"},
      {"restore with Ctrl-Q L", "OLD", Typed("new\x11l\r"), "OLD"},
      {"backspace and Ctrl-Backspace", "ABCD",
       Typed("\x08") + std::vector<KeyStroke>{0x0E7F} + Typed("\r"), "AB"},
      {"Del and Ctrl-G at the cursor", "ABCD", std::vector{kKeyHome, kKeyDel} + Typed("\x07\r"),
       "CD"},
      {"Ctrl-End deletes to the end", "ABCD",
       std::vector{kKeyHome, kKeyRight, kKeyCtrlEnd} + Typed("\r"), "A"},
      {"Ctrl-Q Y deletes to the end", "ABCD", std::vector{kKeyHome} + Typed("\x04\x11y\r"), "A"},
      {"Ctrl-Home deletes to the start", "ABCD", std::vector{kKeyLeft, kKeyCtrlHome} + Typed("\r"),
       "D"},
      {"Ctrl-X and Ctrl-Y delete all", "ABCD", Typed("\x18x\x19y\r"), "Y"},
      {"Ctrl-T deletes the word right and its blanks", "AB CD  EF",
       std::vector{kKeyHome} + Typed("\x06\x14\r"), "AB EF"},
      {"word right and left", "AB CD EF",
       std::vector{kKeyHome, kKeyCtrlRight, kKeyCtrlRight, kKeyCtrlLeft} + Typed("x\r"),
       "AB XCD EF"},
      {"overtype replaces then appends", "ABC", std::vector{kKeyIns, kKeyHome} + Typed("xyzw\r"),
       "XYZW"},
      {"insert stops at the maximum", "", Typed("abcdefghijklmnop\r"), "ABCDEFGHIJKL"},
      {"control characters cannot be typed", "", Typed("a\x0b\x0e") + Typed("b\r"), "AB"},
      {"alpha (E0h, scan code 0) is typed, a grey key's E0h word is not", "",
       Typed("a") + std::vector<KeyStroke>{0x00E0, 0x48E0} + Typed("\r"), "A\xE0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh machine for each case, so that insert mode, the screen and unread keys do not carry
    // over.
    Edit e;
    auto [answer, escaped] = e.Run(c.offered, c.keys);
    EXPECT_EQ(answer, c.answer);
    EXPECT_FALSE(escaped);
  }
}

TEST(LineEditor, CancelGivesBackTheOfferedText) {
  for (KeyStroke cancel : {kKeyEsc, kKeyCtrlBreak}) {
    Edit e;
    auto [answer, escaped] = e.Run(" OLD ", Typed("new") + std::vector{cancel});
    EXPECT_EQ(answer, " OLD ");  // not trimmed: nothing was accepted
    EXPECT_TRUE(escaped);
    // The field is drawn again with the offered text, so no trace of "NEW" stays on screen; the
    // sixth cell is blank fill.
    EXPECT_EQ(e.machine.video.ReadChars(5, 10, 6), " OLD  ");
  }
}

TEST(LineEditor, OptionsOff) {
  Edit e;
  e.options.upperCase = false;
  e.options.firstCharReplaces = false;
  e.options.cursorAtEnd = false;
  e.options.trim = false;
  // The cursor starts before "end ", so the typed text goes in front of it, and the trailing blank
  // stays because trimming is off.
  auto [answer, escaped] = e.Run("end ", Typed("Begin \r"));
  EXPECT_EQ(answer, "Begin end ");
  e.options.startInsert = false;
  // The same Edit is used again with its other options still off: the cursor starts on the 'a',
  // and overtyping replaces it.
  std::tie(answer, escaped) = e.Run("abc", Typed("X\r"));
  EXPECT_EQ(answer, "Xbc");
}

TEST(LineEditor, InsertModeShowsInCursorAndKeyboardFlags) {
  Edit e;
  // A position and shape unlike those used while editing, so the checks at the end prove that
  // EditLine puts both back.
  e.machine.video.SetCursor(1, 1);
  e.machine.video.SetCursorShape(kHiddenCursor);
  e.host.Then([&] {
    EXPECT_EQ(e.machine.video.GetCursorShape(), kBlockCursor);
    EXPECT_NE(e.machine.keyboard.Flags() & kInsertFlag, 0);
    e.host.Keys({kKeyIns});
    // Queued behind Ins, so it runs only after the editor has handled that key and waits again.
    e.host.Then([&] {
      EXPECT_EQ(e.machine.video.GetCursorShape(), (CursorShape{4, 7}));
      EXPECT_EQ(e.machine.keyboard.Flags() & kInsertFlag, 0);
      EXPECT_EQ(e.machine.video.CursorCol(), 13);  // after "ABC"
      e.host.Keys({kKeyEnter});
    });
  });
  std::string text = "ABC";
  EditLine(e.machine.video, e.machine.keyboard, e.options, e.field, text);
  EXPECT_EQ(e.machine.video.GetCursorShape(), kHiddenCursor);
  EXPECT_EQ(e.machine.video.CursorRow(), 1);
  EXPECT_EQ(e.machine.video.CursorCol(), 1);
}

TEST(LineEditor, FieldShowsControlLettersFillAndScrolls) {
  Edit e;
  e.options.fillChar = '.';
  e.field.maxLength = 20;
  e.options.visibleWidth = 5;
  e.host.Then([&] {
    // "A^BCDEFG", cursor after it: the last four characters and the cursor cell are shown.
    EXPECT_EQ(e.machine.video.ReadChars(5, 10, 6), "DEFG. ");
    // The seven characters put the cursor at index 7. A width of 5 then shows from index 3, so the
    // cursor is 4 cells into the field, at column 14; the sixth cell read lies outside and gets no
    // fill.
    EXPECT_EQ(e.machine.video.CursorCol(), 14);
    e.host.Keys({kKeyHome});
    e.host.Then([&] {
      EXPECT_EQ(e.machine.video.ReadChars(5, 10, 5), "ABCDE");
      EXPECT_EQ(e.machine.video.At(5, 11).attr, 0x4F);  // Ctrl-B in the control colour
      EXPECT_EQ(e.machine.video.At(5, 12).attr, 0x70);
      EXPECT_EQ(e.machine.video.CursorCol(), 10);
      e.host.Keys({kKeyEnter});
    });
  });
  // The literal is split because a hex escape takes every hex digit that follows: unsplit,
  // "\x02CDEF" would be read as one character.
  std::string text =
      "A\x02"
      "CDEFG";
  EditLine(e.machine.video, e.machine.keyboard, e.options, e.field, text);
  EXPECT_EQ(text,
            "A\x02"
            "CDEFG");
}

TEST(LineEditor, F1CallsTheHelpRoutine) {
  Edit e;
  int calls = 0;
  auto [answer, escaped] = e.Run("X", std::vector{kKeyF1} + Typed("\r"));
  EXPECT_EQ(answer, "X");  // no routine: nothing
  e.options.help = [&] { ++calls; };
  // Both F1 keys reach the routine and the edit goes on after each, until Enter ends it.
  e.Run("X", std::vector{kKeyF1, kKeyF1} + Typed("\r"));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace korvan
