// The block commands within one buffer, one table row per case: the text with the block begin
// "[", the block end "]" and the cursor "^" marked, the queued key bytes, and the text, bounds,
// cursor and modified flag the edit run hands back.
#include <gtest/gtest.h>

#include <string>

#include "block_fixture.h"

namespace korvan {
namespace {

using Blocks = BlockTest;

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
    test.cb.ModeFlags = kInsertMode | kAutoIndentMode | (c.shown ? kBlockShownMode : 0);
    test.SetMarked(c.before);
    test.Edit(c.keys);
    EXPECT_EQ(test.Marked(), c.after) << c.name;
    EXPECT_EQ(test.cb.ModifiedFlag, c.modified) << c.name;
    EXPECT_EQ(test.cb.TextRef[test.cb.TextLength], kEndOfFile) << c.name;
  }
}

const std::string kRight5 = "\x04\x04\x04\x04\x04";

TEST_F(Blocks, Marking) {
  RunCases(*this,
           {
               {"begin in column 5 and end in column 10", "^0123456789abc",
                kRight5 +
                    "\x0b"
                    "b" +
                    kRight5 + "\x0bk",
                "01234[56789]^abc", 0, false},
               {"an end beyond the line's content stands at its CR", "^ab\r\ncd",
                "\x0b"
                "b\x04\x04\x04\x04\x0bk",
                "[ab]^\r\ncd"},
               {"across lines", "a^bc\r\ndef",
                "\x0b"
                "b\x18\x0bk",
                "a[bc\r\nd]^ef"},
               {"bounds in the line move with typing", "ab^cd]",
                "xy\x0b"
                "b",
                "abxy[^cd]", 1},
               {"current word from inside it", "foo ba^rbaz, qux", "\x0bt", "foo [^barbaz], qux"},
               {"current word from its first character", "^foo bar", "\x0bt", "[^foo] bar"},
               {"current word at the end of a line", "ab c^d\r\nef", "\x0bt", "ab [^cd]\r\nef"},
           });
}

TEST_F(Blocks, Copy) {
  RunCases(*this, {
                      {"to another line", "a[bc]d\r\ne^f",
                       "\x0b"
                       "c",
                       "abcd\r\ne[^bc]f", 1},
                      {"onto the block's first character makes the copy in front", "a[^bc]d",
                       "\x0b"
                       "c",
                       "a[^bc]bcd", 1},
                      {"at the block end", "a[bc]^d",
                       "\x0b"
                       "c",
                       "abc[^bc]d", 1},
                      {"with the cursor inside does nothing", "a[b^c]d",
                       "\x0b"
                       "c",
                       "a[b^c]d"},
                      {"of an empty block does nothing", "a[]bc^d",
                       "\x0b"
                       "c",
                       "a[]bc^d"},
                      {"of a hidden block does nothing", "a[bc]d^",
                       "\x0b"
                       "c",
                       "a[bc]d^", 0, false},
                      {"beyond the line's end puts blanks before it", "ab^\r\n[cd]",
                       "\x04\x04\x0b"
                       "c",
                       "ab  [^cd]\r\ncd", 1},
                      {"a block over lines", "[ab\r\nc]d^",
                       "\x0b"
                       "c",
                       "ab\r\ncd[^ab\r\nc]", 1},
                  });
}

TEST_F(Blocks, Move) {
  RunCases(*this, {
                      {"down to another line", "a[bc]d\r\ne^f", "\x0bv", "ad\r\ne[^bc]f", 1},
                      {"up to another line", "x^y\r\n[ab]z", "\x0bv", "x[^ab]y\r\nz", 1},
                      {"at the old begin keeps the text and empties the block", "x[^ab]y", "\x0bv",
                       "x[]^aby", 1},
                      {"at the old end changes nothing", "x[ab]^y", "\x0bv", "x[^ab]y", 1},
                      {"with the cursor inside does nothing", "x[a^b]y", "\x0bv", "x[a^b]y"},
                      {"of a hidden block does nothing", "x[ab]y^", "\x0bv", "x[ab]y^", 0, false},
                  });
}

TEST_F(Blocks, Delete) {
  RunCases(*this, {
                      {"over three lines keeps the cursor's column on the begin's line",
                       "ab[cd\r\nef\r\ngh]ij\r\nk^l", "\x0by", "[]a^bij\r\nkl", 1},
                      {"within a line", "ab[cd]e^f\r\ng", "\x0by", "[]abef^\r\ng", 1},
                      {"of a hidden block does nothing", "a[bc]^d", "\x0by", "a[bc]^d", 0, false},
                      {"with the end below the begin goes to the begin's line only",
                       "a]b\r\nc[d\r\n^e", "\x0by", "a]b\r\n^c[d\r\ne", 1},
                  });
}

TEST_F(Blocks, BoundsMoveWithTheTextAndSurviveRuns) {
  cb.ModeFlags |= kBlockShownMode;
  SetMarked("ab[cd]ef^");
  Edit("\x11r--");  // typing before the block moves it
  EXPECT_EQ(Marked(), "--^ab[cd]ef");
  Edit(
      "\x0b"
      "h");
  EXPECT_EQ(cb.ModeFlags & kBlockShownMode, 0);
  Edit(
      "\x0b"
      "h");
  EXPECT_EQ(cb.ModeFlags & kBlockShownMode, kBlockShownMode);
  EXPECT_EQ(Marked(), "--^ab[cd]ef");
}

TEST_F(Blocks, MarkingShowsTheBlockAndToggleHidesAndShowsIt) {
  SetText("abc^def\r\nghijkl");
  cb.ModeFlags &= ~kBlockShownMode;
  auto expectBlock = [&](bool shown) {
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(AttrAt(2, col), shown && col > 3 ? kBlock : kNormal) << "row 2 col " << col;
      EXPECT_EQ(AttrAt(3, col), shown && col <= 3 ? kBlock : kNormal) << "row 3 col " << col;
    }
  };
  host.Type(
      "\x0b"
      "b\x18\x0bk");
  host.Then([&] {
    EXPECT_EQ(cb.ModeFlags & kBlockShownMode, kBlockShownMode);
    expectBlock(true);
    host.Type(
        "\x0b"
        "h");
    host.Then([&] {
      expectBlock(false);
      host.Type(
          "\x0b"
          "h");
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
  Edit("\x0bv");
  EXPECT_EQ(Marked().substr(0, 40), "line 1\r\nline 15\r\nline 16\r\nline 17\r\n[^e 2");
  EXPECT_EQ(Row(2).substr(0, 8), "line 15 ");
  EXPECT_EQ(Row(5).substr(0, 5), "e 2  ");
  EXPECT_EQ(State().CursorRow, 4);
}

}  // namespace
}  // namespace korvan
