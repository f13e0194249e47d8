// A window of Pascal in syntax colours: the same characters as without them, each in its class's
// colour, kept right through edits and across comments over many lines; with the colours off, or
// for another file, every cell as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/pascal_syntax.h"
#include "editor_fixture.h"

namespace korvan {
namespace {

const char* const kProgram =
    "program Demo;\r\n"
    "{ a comment\r\n"
    "  over two lines } uses Crt;\r\n"
    "const S = 'it''s {'; N = $1F + 1.5;\r\n"
    "{$I+} begin (* x *) Write(S, #13#10);\r\n"
    "  if\tN > 1..2 then // done\r\n"
    "end.";

// The class letters of kProgram's rows as the lexer test writes them.
const std::vector<std::string> kProgramClasses = {
    "kkkkkkk.....",
    "ccccccccccc",
    "cccccccccccccccccc.kkkk....",
    "kkkkk.....sssssssss......nnn...nnn.",
    "ddddd.kkkkk.ccccccc............ssssss..",
    "..kk" + std::string(8, '.') + "n..n.kkkk.ccccccc",
    "kkk.",
};

class SyntaxWindow : public EditorTest {
 public:
  void Show(bool on, const char* name = "C:\\DEMO.PAS") {
    std::strcpy(cb.FileNameRef, name);
    cb.SyntaxColors = on ? 1 : 0;
  }

  static uint8_t Colour(char letter) {
    switch (letter) {
      case 'k':
        return SyntaxAttribute(kNormal, SyntaxClass::kKeyword);
      case 'c':
        return SyntaxAttribute(kNormal, SyntaxClass::kComment);
      case 'd':
        return SyntaxAttribute(kNormal, SyntaxClass::kDirective);
      case 's':
        return SyntaxAttribute(kNormal, SyntaxClass::kString);
      case 'n':
        return SyntaxAttribute(kNormal, SyntaxClass::kNumber);
      default:
        return kNormal;
    }
  }

  // Screen row `row` shows the colours of `letters` from its first column, normal text after.
  // A blank of plain text shows no foreground: only its background counts.
  void ExpectColours(int row, const std::string& letters, const std::string& what) {
    for (int col = 1; col <= 80; ++col) {
      char letter = col <= static_cast<int>(letters.size()) ? letters[col - 1] : '.';
      const Cell cell = machine.video.At(row, col);
      if (letter == '.' && cell.ch == ' ') {
        ASSERT_EQ(cell.attr & 0xF0, kNormal & 0xF0)
            << what << ": row " << row << " col " << col << " \"" << Row(row) << "\"";
      } else {
        ASSERT_EQ(cell.attr, Colour(letter))
            << what << ": row " << row << " col " << col << " \"" << Row(row) << "\"";
      }
    }
  }

  // An edit run on typed keys, each given as the engine waits for it (so that it has drawn
  // every row before), then the done command.
  void Run(const std::string& keys) {
    host.Type(keys + "\x0b\x04");
    EngineEdit(engine, cb, "");
  }

  std::vector<Cell> Screen() const {
    std::vector<Cell> cells;
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) cells.push_back(machine.video.At(row, col));
    }
    return cells;
  }
};

// The same keys with the colours off and on: every character the same; on, each in its class's
// colour. Off, and on for a file that is not Pascal, the screens are the same cell for cell.
TEST_F(SyntaxWindow, ColoursChangeNoCharacterAndOffChangesNothing) {
  const std::string keys = "\x18\x18\x04\x04\x05";  // down, down, right, right, up
  std::vector<std::vector<Cell>> screens;
  for (auto [on, name] : {std::pair{false, "C:\\DEMO.PAS"}, std::pair{true, "C:\\DEMO.TXT"},
                          std::pair{true, "C:\\DEMO.PAS"}}) {
    machine.video.Clear(0x07);
    Show(on, name);
    SetText(std::string("^") + kProgram);
    Edit(keys);
    screens.push_back(Screen());
  }
  // Below the status row, which names the file.
  EXPECT_TRUE(std::equal(screens[0].begin() + 80, screens[0].end(), screens[1].begin() + 80));
  ASSERT_EQ(screens[0].size(), screens[2].size());
  for (size_t i = 0; i < screens[0].size(); ++i) {
    ASSERT_EQ(screens[0][i].ch, screens[2][i].ch) << "cell " << i;
    if (i < 80) {
      EXPECT_EQ(screens[0][i], screens[2][i]) << "status row cell " << i;
    }
  }
  for (size_t r = 0; r < kProgramClasses.size(); ++r) {
    ExpectColours(static_cast<int>(r) + 2, kProgramClasses[r], "on");
  }
  for (size_t r = 0; r < kProgramClasses.size(); ++r) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(screens[0][(r + 1) * 80 + col - 1].attr, kNormal) << "off, row " << r + 2;
    }
  }
}

// Typing changes colours before the cursor and below it at once, without leaving the line.
TEST_F(SyntaxWindow, TypingRecoloursTheWordAndTheRowsBelow) {
  Show(true);
  SetText("^x := beg;\r\ny := 1;\r\nz := 2;\r\n");
  host.Type(std::string(8, '\x04') + "in");  // "begin" completed
  host.Then([this] { ExpectColours(2, ".....kkkkk.", "the word completed"); });
  host.Type(std::string(5, '\x13') + "{");  // a brace before it
  host.Then([this] {
    ExpectColours(2, ".....ccccccc", "comment opened");
    ExpectColours(3, "ccccccc", "row below");
    ExpectColours(4, "ccccccc", "second row below");
  });
  host.Type("\x08");  // the brace deleted again
  host.Then([this] {
    ExpectColours(2, ".....kkkkk.", "comment gone");
    ExpectColours(3, ".....n.", "row below again");
  });
  Run("");
  EXPECT_TRUE(host.ScriptDone());
}

// Rows that scroll into the window, by moving past its edge or scrolling the view, come in
// their colours.
TEST_F(SyntaxWindow, RowsScrolledInAreColoured) {
  Show(true);
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "x := " + std::to_string(i % 10) + "; end\r\n";
  SetText("^" + text);
  const std::string row = ".....n..kkk";
  // Each check runs as the engine waits for the next key, with the screen as it stands then.
  for (const std::string& keys : {std::string(40, '\x18'), std::string(5, '\x17'),
                                  std::string(8, '\x1a'), std::string(3, '\x05')}) {
    host.Type(keys);  // down past the bottom; the view scrolled up, down; up past nothing
    host.Then([&, keys] {
      for (int r = 2; r <= 25; ++r) ExpectColours(r, row, "after " + std::to_string(keys[0]));
    });
  }
  Run("");
  EXPECT_TRUE(host.ScriptDone());
}

// A comment that opens on line 1 and closes on line 1,500 colours every window onto it, after
// jumps and after edits far above the window.
TEST_F(SyntaxWindow, CommentOverFifteenHundredLines) {
  Show(true);
  std::string text = "{ opened\r\n";
  for (int i = 2; i < 1500; ++i) text += "line " + std::to_string(i) + " end\r\n";
  text += "closed } end\r\n";
  for (int i = 1501; i <= 1600; ++i) text += "end " + std::to_string(i) + "\r\n";
  SetText("^" + text);
  Run("\x11"
      "c");  // bottom of the file
  ExpectColours(2, "kkk.nnnn", "after the comment");
  // Scrolled back until line 1,495 is the first row: line 1,500 on row 7.
  std::string shown(reinterpret_cast<const char*>(cb.TextRef), State().TopLine);
  int top = 1;
  for (size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at + 2)) {
    ++top;
  }
  ASSERT_GT(top, 1500);
  const std::string back(static_cast<size_t>(top - 1495), '\x17');
  Run(back);
  ASSERT_EQ(Row(7).substr(0, 12), "closed } end");
  ExpectColours(6, std::string(13, 'c'), "inside the comment");
  ExpectColours(7, "cccccccc.kkk", "where it closes");
  ExpectColours(8, "kkk.nnnn", "after it");
  // In one run: the brace on line 1 deleted, and back to the same view.
  Run("\x11r\x07\x11"
      "c" +
      back);
  ASSERT_EQ(Row(7).substr(0, 12), "closed } end");
  ExpectColours(6, ".....nnnn.kkk", "no comment any more");
  ExpectColours(7, ".........kkk", "no comment any more");
  // And typed again.
  Run("\x11r{\x11"
      "c" +
      back);
  ExpectColours(6, std::string(13, 'c'), "comment again");
  ExpectColours(7, "cccccccc.kkk", "comment again");
}

// Random edits and moves over Pascal-like text: after each burst of keys, typed as a person
// types them, the window shows what drawing it afresh shows, cell for cell.
class SmallSyntaxWindow : public SyntaxWindow {
 public:
  SmallSyntaxWindow() { cb.WindowBottom = 10; }
};

TEST_F(SmallSyntaxWindow, EditsColourAsAFreshDrawDoes) {
  Show(true);
  // Keys: text that opens and closes comments, strings and directives, line ends, deletes
  // left and right, delete line, and the four directions and page moves.
  const std::vector<std::string> keys = {"b",    "e",    "g",    "i",    "n",    "d",    "1",
                                         ".",    " ",    "{",    "}",    "(",    "*",    ")",
                                         "'",    "/",    "$",    "#",    "\r",   "\x08", "\x07",
                                         "\x19", "\x05", "\x18", "\x13", "\x04", "\x12", "\x03"};
  uint32_t seed = 2027;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % n;
  };
  std::string text;
  for (int i = 1; i <= 40; ++i)
    text += i % 7 == 0 ? "{ note\r\n" : "x := " + std::to_string(i) + " end;\r\n";
  int compared = 0;
  SetText("^" + text);
  for (int trial = 0; trial < 300; ++trial) {
    if (trial % 20 == 0) SetText("^" + text);
    // Each key given once the engine has drawn everything and waits, as a person types.
    host.Then([] {});
    for (uint32_t i = 0, n = 1 + next(6); i < n; ++i) {
      host.Type(keys[next(static_cast<uint32_t>(keys.size()))]);
      host.Then([] {});
    }
    std::vector<Cell> drawn;
    uint16_t top = 0;
    host.Then([&] {
      drawn = Screen();
      top = State().TopLine;
    });
    Run("");
    ASSERT_TRUE(host.ScriptDone());
    Edit("");  // the same view, every row drawn afresh
    if (State().TopLine != top) continue;
    ++compared;
    const std::vector<Cell> fresh = Screen();
    for (size_t i = 80; i < 11 * 80; ++i) {
      ASSERT_EQ(drawn[i], fresh[i])
          << "trial " << trial << ", row " << i / 80 + 1 << " col " << i % 80 + 1 << ": \""
          << Row(static_cast<int>(i / 80 + 1)) << "\"";
    }
  }
  EXPECT_GT(compared, 250);
}

// The marked block keeps its own colour over every class.
TEST_F(SyntaxWindow, BlockKeepsItsColour) {
  Show(true);
  SetText("^begin { c } 'a' 1\r\nend\r\n");
  cb.BlockBeginOffset = 0;
  cb.BlockEndOffset = 21;
  cb.ModeFlags |= kBlockShownMode;
  Edit("\x18");
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(AttrAt(2, col), kBlock) << col;
  EXPECT_EQ(AttrAt(3, 2), kBlock);
  EXPECT_EQ(AttrAt(3, 3), SyntaxAttribute(kNormal, SyntaxClass::kKeyword));
}

}  // namespace
}  // namespace korvan
