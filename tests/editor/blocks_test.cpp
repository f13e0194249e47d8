// The block commands within one buffer, one table row per case: the text with the block begin
// "[", the block end "]" and the cursor "^" marked, the queued key bytes, and the text, bounds,
// cursor and modified flag the edit run hands back.
#include <gtest/gtest.h>

#include <string>

#include "block_fixture.h"

namespace korvan {
namespace {

using Blocks = BlockTest;

// "after" must carry all three marks, in the order Marked writes them when they share an offset:
// "[", then "]", then "^". An empty block at the cursor is therefore "[]^". "before" may leave
// marks out, and SetMarked then puts that offset at 0. Rows that end early take modified 0 and a
// shown block.
struct BlockCase {
  const char* name;
  std::string before;
  std::string keys;
  std::string after;
  uint16_t modified = 0;
  bool shown = true;  // the block is shown when the run starts
};

void RunCases(Blocks& test, std::initializer_list<BlockCase> cases) {
  for (const BlockCase& c : cases) {
    // The flags are assigned whole for each row, since marking commands turn the block on and
    // would otherwise carry that into the next row.
    test.cb.ModeFlags = kInsertMode | kAutoIndentMode | (c.shown ? kBlockShownMode : 0);
    test.SetMarked(c.before);
    test.Edit(c.keys);
    EXPECT_EQ(test.Marked(), c.after) << c.name;
    EXPECT_EQ(test.cb.ModifiedFlag, c.modified) << c.name;
    // The text must still be followed by its end mark at TextLength, which Marked doesn't look at.
    // A command that moves the text but not the mark fails only here.
    EXPECT_EQ(test.cb.TextRef[test.cb.TextLength], kEndOfFile) << c.name;
  }
}

// The commands' keys, the second key as its control code.
const std::string kMarkBegin = "\x0b\x02";
const std::string kMarkEnd = "\x0b\x0b";
const std::string kMarkWord = "\x0b\x14";
const std::string kToggle = "\x0b\x08";
const std::string kCopy = "\x0b\x03";
const std::string kMove = "\x0b\x16";
const std::string kDelete = "\x0b\x19";
const std::string kRight = "\x04";
const std::string kDown = "\x18";
// Uses kRight, so it must stay below it: strings at namespace scope are built in the order they
// stand in the file.
const std::string kRight5 = kRight + kRight + kRight + kRight + kRight;

// Marking alone leaves the modified flag at 0; the one row that expects 1 also types. In that row
// "ab^cd]" starts with the begin at 0 and the end at 4. Typing "xy" pushes the end to 6 but not
// the begin, and the mark then puts the begin at the cursor, 4.
TEST_F(Blocks, Marking) {
  RunCases(*this,
           {
               {"begin in column 5 and end in column 10", "^0123456789abc",
                kRight5 + kMarkBegin + kRight5 + kMarkEnd, "01234[56789]^abc", 0, false},
               {"an end beyond the line's content stands at its CR", "^ab\r\ncd",
                kMarkBegin + kRight5 + kMarkEnd, "[ab]^\r\ncd"},
               {"across lines", "a^bc\r\ndef", kMarkBegin + kDown + kMarkEnd, "a[bc\r\nd]^ef"},
               {"begin after a TAB", "\tab^c]", kMarkBegin, "\tab[^c]"},
               {"bounds in the line move with typing", "ab^cd]", "xy" + kMarkBegin, "abxy[^cd]", 1},
               {"current word from inside it", "foo ba^rbaz, qux", kMarkWord, "foo [^barbaz], qux"},
               {"current word from its first character", "^foo bar", kMarkWord, "[^foo] bar"},
               {"current word at the end of a line", "ab c^d\r\nef", kMarkWord, "ab [^cd]\r\nef"},
           });
}

// After a copy the bounds lie around the new text and the cursor stands on its first character.
// Only a cursor strictly between the bounds is refused; on either bound the copy is made. With
// blanks to fill, "ab^\r\n[cd]" and two steps right put the cursor in column 4, so two blanks go
// in and the copy takes offsets 4 to 6.
TEST_F(Blocks, Copy) {
  RunCases(*this, {
                      {"to another line", "a[bc]d\r\ne^f", kCopy, "abcd\r\ne[^bc]f", 1},
                      {"onto the block's first character makes the copy in front", "a[^bc]d", kCopy,
                       "a[^bc]bcd", 1},
                      {"at the block end", "a[bc]^d", kCopy, "abc[^bc]d", 1},
                      {"with the cursor inside does nothing", "a[b^c]d", kCopy, "a[b^c]d"},
                      {"of an empty block does nothing", "a[]bc^d", kCopy, "a[]bc^d"},
                      {"of a hidden block does nothing", "a[bc]d^", kCopy, "a[bc]d^", 0, false},
                      {"beyond the line's end puts blanks before it", "ab^\r\n[cd]",
                       kRight + kRight + kCopy, "ab  [^cd]\r\ncd", 1},
                      {"after a TAB", "[ab]\r\n\t^x", kCopy, "ab\r\n\t[^ab]x", 1},
                      {"a block over lines", "[ab\r\nc]d^", kCopy, "ab\r\ncd[^ab\r\nc]", 1},
                  });
}

// A move downwards lands lower by the block's length, because the text before the target shrinks:
// in the first row the cursor is at 7, two bytes go, and the block ends up at 5 to 7. Moves onto
// the block's own bounds leave the text as it was but still set the modified flag.
TEST_F(Blocks, Move) {
  RunCases(*this, {
                      {"down to another line", "a[bc]d\r\ne^f", kMove, "ad\r\ne[^bc]f", 1},
                      {"up to another line", "x^y\r\n[ab]z", kMove, "x[^ab]y\r\nz", 1},
                      {"at the old begin keeps the text and empties the block", "x[^ab]y", kMove,
                       "x[]^aby", 1},
                      {"at the old end changes nothing", "x[ab]^y", kMove, "x[^ab]y", 1},
                      {"with the cursor inside does nothing", "x[a^b]y", kMove, "x[a^b]y"},
                      {"of a hidden block does nothing", "x[ab]y^", kMove, "x[ab]y^", 0, false},
                  });
}

// Deleting sets both bounds to 0 and keeps the cursor's column, not its character. In the first
// row the cursor is in column 1 of the last line and ends in column 1 of "abij". In the second it
// was in column 5, beyond the four characters left, and comes back at the line's end. With the end
// below the begin, text and bounds stay, yet the flag is set.
TEST_F(Blocks, Delete) {
  RunCases(*this, {
                      {"over three lines keeps the cursor's column on the begin's line",
                       "ab[cd\r\nef\r\ngh]ij\r\nk^l", kDelete, "[]a^bij\r\nkl", 1},
                      {"within a line", "ab[cd]e^f\r\ng", kDelete, "[]abef^\r\ng", 1},
                      {"of a hidden block does nothing", "a[bc]^d", kDelete, "a[bc]^d", 0, false},
                      {"with the end below the begin goes to the begin's line only",
                       "a]b\r\nc[d\r\n^e", kDelete, "a]b\r\n^c[d\r\ne", 1},
                  });
}

// The loop stops once at most 90 bytes are free, so the 160-byte block of two full lines can't
// fit.
TEST_F(Blocks, CopyThatDoesNotFitLeavesTheText) {
  std::string text;
  while (text.size() + 90 < cb.TextLimit) text += std::string(78, 'x') + "\r\n";
  cb.ModeFlags |= kBlockShownMode;
  // The cursor goes to the end of the text, outside the block, so the copy isn't turned down for a
  // cursor inside it before room is looked for.
  SetMarked("[" + text.substr(0, 160) + "]" + text.substr(160) + "^");
  // Queued before Edit, because Edit comes back only when the run is over and the message has to
  // be answered during it.
  host.Then([this] {
    EXPECT_EQ(Row(1).substr(0, 33), "ERROR: Out of space. Press <ESC> ");
    host.Keys({0x011B});
  });
  Edit(kCopy);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength), text);
  EXPECT_EQ(cb.BlockEndOffset, 160);
  EXPECT_EQ(cb.ModifiedFlag, 1);
  // The checks on the message sit in the queued step, so the test also asks that the script was
  // used up.
  EXPECT_TRUE(host.ScriptDone());
}

// The later runs go on with the buffer and bounds the first one left. Two characters typed at the
// top take the bounds from 2 and 4 to 4 and 6, and toggling must not touch them.
TEST_F(Blocks, BoundsMoveWithTheTextAndSurviveRuns) {
  cb.ModeFlags |= kBlockShownMode;
  SetMarked("ab[cd]ef^");
  Edit("\x11r--");  // typing before the block moves it
  EXPECT_EQ(Marked(), "--^ab[cd]ef");
  Edit(kToggle);
  EXPECT_EQ(cb.ModeFlags & kBlockShownMode, 0);
  Edit(kToggle);
  EXPECT_EQ(cb.ModeFlags & kBlockShownMode, kBlockShownMode);
  EXPECT_EQ(Marked(), "--^ab[cd]ef");
}

TEST_F(Blocks, MarkingShowsTheBlockAndToggleHidesAndShowsIt) {
  SetText("abc^def\r\nghijkl");
  cb.ModeFlags &= ~kBlockShownMode;
  // Columns count from 1, so the begin at offset 3 is column 4. The block runs on past the first
  // line's end, which colours row 2 up to column 80; on row 3 it covers the three characters
  // before the end at 11.
  auto expectBlock = [&](bool shown) {
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(AttrAt(2, col), shown && col > 3 ? kBlock : kNormal) << "row 2 col " << col;
      EXPECT_EQ(AttrAt(3, col), shown && col <= 3 ? kBlock : kNormal) << "row 3 col " << col;
    }
  };
  host.Type(kMarkBegin + kDown + kMarkEnd);
  // The steps hold locals by reference. That works because EngineEdit below plays them before the
  // test returns.
  host.Then([&] {
    EXPECT_EQ(cb.ModeFlags & kBlockShownMode, kBlockShownMode);
    expectBlock(true);
    host.Type(kToggle);
    host.Then([&] {
      expectBlock(false);
      host.Type(kToggle);
      host.Then([&] {
        expectBlock(true);
        host.Type(std::string(kDone));
      });
    });
  });
  EXPECT_EQ(EngineEdit(engine, cb, ""), kExitDone);
  EXPECT_EQ(cb.BlockBeginOffset, 3);
  EXPECT_EQ(cb.BlockEndOffset, 11);
}

class BlocksInTenRows : public BlockTest {
 public:
  BlocksInTenRows() : BlockTest(10, 79) {}
};

TEST_F(BlocksInTenRows, MovingTheBlockTheViewStartsInShowsWholeLines) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  // The block runs from inside line 2 to inside line 15; the cursor on line 18 puts the first
  // row of the view inside it.
  text.insert(text.find("line 18"), "^");
  text.insert(text.find("e 15"), "]");
  text.insert(text.find("e 2\r"), "[");
  cb.ModeFlags |= kBlockShownMode;
  SetMarked(text);
  Edit(kMove);
  EXPECT_EQ(Marked().substr(0, 40), "line 1\r\nline 15\r\nline 16\r\nline 17\r\n[^e 2");
  EXPECT_EQ(Row(2).substr(0, 8), "line 15 ");
  EXPECT_EQ(Row(5).substr(0, 5), "e 2  ");
  EXPECT_EQ(State().CursorRow, 4);
}

// The block is 13 lines of 80 bytes, 1040 in all, with at most 90 free. The move is refused
// although the finished text would be no longer than before.
TEST_F(BlocksInTenRows, MoveThatDoesNotFitLeavesTheView) {
  std::string text;
  for (int i = 1; text.size() + 90 < cb.TextLimit; ++i) {
    std::string line = "line " + std::to_string(i);
    text += line + std::string(78 - line.size(), '.') + "\r\n";
  }
  // Kept before the marks go in, to compare with the buffer, which never holds them.
  const std::string before = text;
  text.insert(text.find("line 18."), "^");
  text.insert(text.find("e 15."), "]");
  text.insert(text.find("e 2."), "[");
  cb.ModeFlags |= kBlockShownMode;
  SetMarked(text);
  host.Then([this] {
    EXPECT_EQ(Row(1).substr(0, 33), "ERROR: Out of space. Press <ESC> ");
    host.Keys({0x011B});
  });
  Edit(kMove);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength), before);
  EXPECT_EQ(Row(2).substr(0, 8), "line 10.");
  EXPECT_EQ(Row(10).substr(0, 8), "line 18.");
}

}  // namespace
}  // namespace korvan
