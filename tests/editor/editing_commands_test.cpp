// The movement and editing commands, one table row per case: the text with the cursor marked,
// the queued key bytes, and the text the edit run hands back.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace korvan {
namespace {

// Many rows end their keys with a visible character such as "!" or "x". It pins down the column
// the command reached, even beyond the end of a line, where an offset into the text couldn't show
// it.
struct CommandCase {
  const char* name;
  std::string before;
  std::string keys;
  std::string after;
};

using Commands = EditorTest;
using namespace std::string_literals;

void RunCases(Commands& test, std::initializer_list<CommandCase> cases) {
  for (const CommandCase& c : cases) {
    // Set anew for each row, because some rows switch to overtype, turn auto-indent off or turn
    // fixed tabs on.
    test.cb.ModeFlags = kInsertMode | kAutoIndentMode;
    test.SetText(c.before);
    test.Edit(c.keys);
    EXPECT_EQ(test.Text(), c.after) << c.name;
  }
}

// Key strings are split before letters and digits that are hex digits: "\x11c" in one piece would
// be read as a single escape. Trailing blanks of a line stay when the cursor only passes through,
// but go once the line is edited, also when they were just typed.
TEST_F(Commands, Movement) {
  // 34 characters, with the cursor in column 30. The line below has 5, so typing there fills in 25
  // blanks first.
  const std::string digits = "0123456789012345678901234567890123";
  RunCases(
      *this,
      {
          {"character left stops at column 0", "ab\r\n^cd", "\x13x", "ab\r\nx^cd"},
          {"word left at column 0 goes to the previous line's end", "ab\r\n^cd", "\x01x",
           "abx^\r\ncd"},
          {"word left skips delimiters, then the word", "foo, bar^", "\x01x", "foo, x^bar"},
          {"word left from mid-word", "foo ba^r", "\x01!", "foo !^bar"},
          {"word right stops at the next word", "^foo, bar", "\x06!", "foo, !^bar"},
          {"word right in the last word stops at the line end", "ab c^d\r\n\r\n  ef", "\x06!",
           "ab cd!^\r\n\r\n  ef"},
          {"word right again passes blank lines", "ab c^d\r\n\r\n  ef", "\x06\x06!",
           "ab cd\r\n\r\n  !^ef"},
          {"line down keeps the column beyond a short line",
           digits.substr(0, 30) + "^" + digits.substr(30) + "\r\nabcde", "\x18!",
           digits + "\r\nabcde" + std::string(25, ' ') + "!^"},
          {"line down from a line with trailing blanks keeps them", "^ab  \r\ncd", "\x18!",
           "ab  \r\n!^cd"},
          {"word right into the next line after trailing blanks", "ab^  \r\ncd", "\x06!",
           "ab  \r\n!^cd"},
          {"typed blanks are not kept", "ab^\r\ncd", "  \x18\x11\x13!", "ab\r\n!^cd"},
          {"an edited line loses its trailing blanks", "^ab  \r\ncd", "x\x18\x11\x13!",
           "xab\r\n!^cd"},
          {"line down on the last line does nothing", "a^b", "\x18!", "a!^b"},
          {"line up on the first line does nothing", "a^b\r\ncd", "\x05!", "a!^b\r\ncd"},
          {"beginning and end of line", "ab^cd",
           "\x11s<\x11"
           "d>",
           "<abcd>^"},
          {"top and bottom of file", "ab\r\nc^d\r\nef",
           "\x11r<\x11"
           "c>",
           "<ab\r\ncd\r\nef>^"},
          {"previous position after top of file", "a\r\nb\r\nc^d", "\x11r\x11p!", "a\r\nb\r\nc!^d"},
          {"previous position twice returns to the start", "a^b\r\ncd",
           "\x11"
           "c\x11p\x11p!",
           "ab\r\ncd!^"},
          {"cursor just after a TAB", "\t^y", "x", "\tx^y"},
          {"place markers", "ab^cd\r\nef",
           "\x0b"
           "2\x11"
           "c\x11"
           "2!",
           "ab!^cd\r\nef"},
          {"page down stops at the last line", "^a\r\nb\r\nc", "\x03!", "a\r\nb\r\n!^c"},
          {"Ctrl-K X does nothing", "a^b", "\x0bX", "a^b"},
      });
}

// Overtyping past the end lengthens the line: of "xyz" the first two replace "cd" and "z" is
// added. Undo brings the line's text back but not the cursor, which ends at 4 and not at 2, where
// the typing began.
TEST_F(Commands, Typing) {
  RunCases(*this, {
                      {"insert mode", "ab^cd", "xy", "abxy^cd"},
                      {"overtype mode", "ab^cd", "\x16xyz", "abxyz^"},
                      {"overtyping a TAB pulls the text left", "^\tx", "\x16y", "y^x"},
                      {"fixed tab types a TAB", "a^b", "\x0ft\t", "a\t^b"},
                      {"Ctrl-P Ctrl-A inserts 01h", "^x", "\x10\x01", "\x01^x"},
                      {"Ctrl-P space inserts nothing", "^x", "\x10 ", "^x"},
                      {"undo line changes", "ab^cd", "xyz\x11l", "abcd^"},
                  });
}

// Enter in front of the first word leaves no blanks behind and starts the new line in column 0.
// This explains the row with two Enters: the first puts "cd" under the indent, the second stands
// before that word and so leaves an empty line with "cd" at column 0.
TEST_F(Commands, NewLineAndInsertLine) {
  RunCases(*this,
           {
               {"enter splits the line", "abc^def", "\r", "abc\r\n^def"},
               {"auto-indent after a line of spaces", "    foo^", "\rx", "    foo\r\n    x^"},
               {"no indent after a TAB", "\tfoo^", "\rx", "\tfoo\r\nx^"},
               {"enter before the first word of an indented line", "    ^foo", "\rx", "\r\nx^foo"},
               {"enter twice inside an indented line", "    ab^cd", "\r\rx", "    ab\r\n\r\nx^cd"},
               {"no indent with auto-indent off", "    foo^", "\x11i\rx", "    foo\r\nx^"},
               {"overtype enter on the last line", "ab^c", "\x16\r", "^abc"},
               {"overtype enter goes down", "ab^c\r\nde", "\x16\r", "abc\r\n^de"},
               {"insert line keeps the cursor", "ab^cd", "\x0e", "ab^\r\ncd"},
           });
}

// With fixed tabs off, Tab moves to the next word start of the line above and types blanks, not a
// TAB.
TEST_F(Commands, AligningTab) {
  // The words start in columns 0, 3, 5 and 11, so one, two and three Tabs give 3, 5 and 11 blanks.
  // The end of the line's last word is a stop as well, trailing blanks not counted: under "ab  "
  // it is column 2, and a cursor already beyond it goes back there.
  const std::string above = "if x then  y\r\n";
  RunCases(*this,
           {
               {"to the next word of the line above", above + "^", "\tz", above + "   z^"},
               {"twice", above + "^", "\t\tz", above + "     z^"},
               {"three times", above + "^", "\t\t\tz", above + std::string(11, ' ') + "z^"},
               {"moves the text right in insert mode", above + "^ab", "\t", above + "   ^ab"},
               {"on the first line nothing happens", "^ab", "\t", "^ab"},
               {"under a line with trailing blanks", "ab  \r\n^cd", "\tx", "ab  \r\n  x^cd"},
               {"beyond the end of a line with trailing blanks", "ab  \r\n  cd^", "\tx",
                "ab  \r\n  x^cd"},
           });
}

// Deleting a word right takes a whole word but a single delimiter, and at a line's end it joins
// the next line. From beyond the end the gap becomes blanks, three of them after three steps
// right. Only CR LF ends a line; a CR alone is handled as a character. The last row needs the "s"
// literals, as a plain one would stop at its first NUL. There Ctrl-G takes the TAB but leaves both
// NULs, and the second Ctrl-G removes just one.
TEST_F(Commands, Deleting) {
  RunCases(*this,
           {
               {"backspace at column 0 joins the lines", "ab\r\n^cd", "\x08", "ab^cd"},
               {"backspace over a TAB removes it", "\t^x", "\x08", "^x"},
               {"DEL deletes to the left", "ab^c", "\x7f", "a^c"},
               {"Ctrl-G deletes a TAB whole", "^\tx", "\x07", "^x"},
               {"delete word right on a word", "^foo, bar", "\x14", "^, bar"},
               {"delete word right on a comma", "foo^, bar", "\x14", "foo^ bar"},
               {"delete word right on a space", "foo,^ bar", "\x14", "foo,^bar"},
               {"delete word right beyond the end joins after blanks", "abc^\r\nxyz",
                "\x04\x04\x04\x14", "abc   ^xyz"},
               {"delete word right at the end of the last line", "ab^", "\x14", "ab^"},
               {"delete to end of line", "ab^cd\r\nef", "\x11y", "ab^\r\nef"},
               {"delete line", "ab\r\nc^d\r\nef", "\x19", "ab\r\n^ef"},
               {"delete line on the last line leaves it empty", "ab\r\n^cd", "\x19", "ab\r\n^"},
               {"a lone CR is a character: joining after it takes no byte", "a\rb^\r\ncd", "\x14",
                "a\rb^cd"},
               {"a lone CR is deleted like a character", "a^\rb\r\ncd", "\x07", "a^b\r\ncd"},
               {"a TAB's fillers go with it, NULs stay", "^\t\0\0x"s, "\x07\x04\x07", "\0^x"s},
           });
}

// The end at 8 is visited first and the begin at 3 second, so the "!" typed at the end can't shift
// the begin. Each typed character shows which bound its command went to.
TEST_F(Commands, GotoBlockBoundsWhetherOrNotTheBlockIsShown) {
  SetText("ab^cdef\r\nghij");
  cb.BlockBeginOffset = 3;
  cb.BlockEndOffset = 8;
  Edit(
      "\x11k!\x11"
      "b?");
  EXPECT_EQ(Text(), "abc?^def\r\n!ghij");
}

TEST_F(Commands, ModeSwitchesChangeNoText) {
  SetText("ab");
  Edit("\x16\x11i\x0ft");
  // Compared whole, so insert and auto-indent must both be off and no other bit set. The next run
  // starts from these flags and turns only insert back on.
  EXPECT_EQ(cb.ModeFlags, kFixedTabsMode);
  EXPECT_EQ(cb.ModifiedFlag, 0);
  Edit("\x16");
  EXPECT_EQ(cb.ModeFlags, kFixedTabsMode | kInsertMode);
}

// On an empty text none of these commands has anything to remove or restore, yet each sets the
// flag. Moves alone leave it at 0.
TEST_F(Commands, ChangingCommandsSetTheModifiedFlagEvenWhenNothingChanges) {
  for (std::string keys : {"\x07", "\x14", "\x11l", "\x19"}) {
    SetText("^");
    Edit(keys);
    EXPECT_EQ(cb.ModifiedFlag, 1) << testing::PrintToString(keys);
  }
  SetText("ab");
  Edit("\x04\x18\x11r");
  EXPECT_EQ(cb.ModifiedFlag, 0);
}

TEST_F(Commands, KeyboardKeysAndExtendedKeys) {
  SetText("ab^cd");
  // Del takes "c" and Left goes to offset 1. Backspace then removes the 80h just typed; had that
  // key been dropped, Backspace would take the "a" instead. Keys without a character have a low
  // byte of 0 and are told apart by the high one.
  host.Keys({0x5300, 0x4B00, 0x0080, 0x0E08});  // Del, Left, a character 80h, Backspace
  host.Type(
      "\x0b"
      "d");
  EXPECT_EQ(EngineEdit(engine, cb, ""), kExitDone);
  EXPECT_EQ(Text(), "a^bd");
}

TEST_F(Commands, CtrlBreakRunsPageDown) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line\r\n";
  SetText("^" + text);
  host.Keys({0x0000});
  host.Type(
      "\x0b"
      "d");
  EngineEdit(engine, cb, "");
  // One page is 23 lines, one less than the window's 24 text rows, and each line is 6 bytes with
  // its CR LF, which makes 138.
  EXPECT_EQ(cb.CursorOffset, 23 * 6);
}

TEST_F(Commands, HostKeysEndTheRunAndQueuedKeysComeFirst) {
  SetText("^ab");
  host.Keys({0x4100});  // F7, a host key here
  // F7 is already waiting when the run starts, but the queued "x" goes first and is in the text
  // when the host key ends the run.
  EXPECT_EQ(EngineEdit(engine, cb, "x"), 4);
  EXPECT_EQ(Text(), "x^ab");
  // Code 0 is a host key like the others, so it can't be read as "nothing happened". The second
  // key of the sequence may be a plain capital letter.
  EXPECT_EQ(EngineEdit(engine, cb, "\x0bQ"), 0);  // Ctrl-K Q: host code 0
}

}  // namespace
}  // namespace korvan
