// What the engine draws: text rows, scrolling, the status row, block colours, the cursor.
#include "editor/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "editor_fixture.h"

namespace korvan {
namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// Text from a screen row, trailing blanks dropped.
std::string Trimmed(const std::string& row) {
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

class TenRowWindow : public EditorTest {
 public:
  TenRowWindow() : EditorTest(10, 79) {}
};

TEST_F(TenRowWindow, LineDownFromRowNineScrollsByOneLine) {
  std::string text = Lines(20);
  SetText(text.insert(text.find("line 9"), "^"));
  Edit("\x18");
  EXPECT_EQ(State().CursorRow, 9);
  EXPECT_EQ(Trimmed(Row(2)), "line 2");
  EXPECT_EQ(Trimmed(Row(10)), "line 10");
  EXPECT_EQ(Trimmed(Row(11)), "line 11");
}

TEST_F(TenRowWindow, JumpsShowTheLineOnRowNineAndPageDownStopsAtTheLastLine) {
  SetText("^" + Lines(30));
  Edit(
      "\x11"
      "c");  // Bottom of file: the empty line after "line 30"
  EXPECT_EQ(State().CursorRow, 9);
  EXPECT_EQ(Trimmed(Row(9)), "line 30");
  EXPECT_EQ(Trimmed(Row(10)), "");
  SetText("^" + Lines(12));
  Edit("\x03\x03\x03");
  EXPECT_EQ(Text(), Lines(12) + "^");
  EXPECT_EQ(State().TopLine, cb.TextLength);
  EXPECT_EQ(State().CursorRow, 1);
}

TEST_F(TenRowWindow, ScrollUpAndDownMoveTheViewAndKeepTheLine) {
  std::string text = Lines(30);
  SetText(text.insert(text.find("line 5"), "^"));
  Edit("\x1a\x1a");  // Scroll down twice
  EXPECT_EQ(Trimmed(Row(2)), "line 3");
  EXPECT_EQ(State().CursorRow, 3);
  Edit("\x17");  // Scroll up
  EXPECT_EQ(Trimmed(Row(2)), "line 2");
  EXPECT_EQ(State().CursorRow, 4);
  EXPECT_EQ(Text().substr(Text().find('^'), 7), "^line 5");
}

// After edits and moves that scroll, open and close rows, every text row shows the line that
// lies there, the cursor's row holds its line, and the status row names that line.
TEST_F(TenRowWindow, RowsShowTheTextAfterCommandsThatMoveRows) {
  struct Case {
    const char* name;
    int cursorLine;
    std::string keys;
  };
  const Case cases[] = {
      {"enter on row 9", 9, "\r\r\r"},
      {"enter twice within an indented line", 3, "  x\r\r"},
      {"insert line on row 8", 8, "\x0e\x0e\x0e"},
      {"delete line on row 8", 8, "\x19\x19\x19"},
      {"backspace joins from row 1 after scrolling up", 12, "\x05\x05\x05\x08\x08"},
      {"delete word right joins on row 8", 8,
       "\x11"
       "d\x14\x18\x18"},
      {"page down and up", 5, "\x03\x03\x12"},
      {"scroll down", 3, std::string(12, '\x1a')},
      {"line down", 7, "\x18\x18\x18\x18"},
      {"scroll up", 14, "\x17\x17"},
      {"word left across lines upwards", 14, std::string(12, '\x05') + std::string(20, '\x01')},
      {"bottom of file, then lines added", 3,
       "\x11"
       "c\r\rab\r"},
  };
  for (const Case& c : cases) {
    std::string text = Lines(30);
    text.insert(text.find("line " + std::to_string(c.cursorLine) + "\r"), "^");
    SetText(text);
    // The window is drawn whole first; the keys then come from the keyboard, so only the
    // rows the commands scroll or mark are drawn again.
    host.Then([&] {
      host.Type(c.keys +
                "\x0b"
                "d");
    });
    EngineEdit(engine, cb, "");
    std::string t(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
    size_t at = State().TopLine;
    int cursorRow = 0,
        lineNumber = 1 + static_cast<int>(std::count(t.begin(), t.begin() + at, '\n'));
    for (int row = 1; row <= 9; ++row, ++lineNumber) {
      std::string line;
      if (at <= t.size()) {
        size_t end = std::min(t.find("\r\n", at), t.size());
        line = t.substr(at, end - at);
        if (at <= cb.CursorOffset && cb.CursorOffset <= end) cursorRow = row;
        at = end + 2;
      }
      EXPECT_EQ(Trimmed(Row(row + 1)), line) << c.name << ", row " << row;
      if (cursorRow == row) {
        EXPECT_EQ(Row(1).substr(11, 5), (std::to_string(lineNumber) + "    ").substr(0, 5))
            << c.name;
      }
    }
    EXPECT_EQ(State().CursorRow, cursorRow) << c.name;
  }
}

TEST_F(EditorTest, StatusRowShowsPositionModesAndFileName) {
  std::strcpy(cb.FileNameRef, "C:\\WORK\\FOO.PAS");
  SetText("a\r\nb\r\nabcd^ef");
  cb.ModeFlags |= kFixedTabsMode;
  Edit("");
  EXPECT_EQ(Trimmed(Row(1)), "      Line 3    Col 5   Insert Indent Tab C:FOO.PAS");
  EXPECT_EQ(AttrAt(1, 7), kHigh);
}

class NarrowWindow : public EditorTest {
 public:
  NarrowWindow() : EditorTest(24, 39) {}
};

TEST_F(NarrowWindow, FortyColumnsShowNeitherTabNorTheFileName) {
  std::strcpy(cb.FileNameRef, "C:\\FOO.PAS");
  SetText("^ab");
  cb.ModeFlags |= kFixedTabsMode;
  Edit("");
  EXPECT_EQ(Trimmed(Row(1)), "      Line 1    Col 1   Insert Indent");
}

TEST_F(EditorTest, TabsAndControlCharactersAsShown) {
  SetText(
      "^x\r\nabc\tx\r\n\x01\xff"
      "b");
  Edit("");
  EXPECT_EQ(Trimmed(Row(3)), "abc     x");
  EXPECT_EQ(Row(4).substr(0, 5), "A☺b");
  EXPECT_EQ(AttrAt(4, 1), kHigh);
  EXPECT_EQ(AttrAt(4, 2), kNormal);
}

TEST_F(EditorTest, BlockAcrossTwoLinesIsColouredFromTextAndFromTheLineBuffer) {
  for (std::string marked : {"^abcdef\r\nghijkl", "abcdef\r\ngh^ijkl"}) {
    SetText(marked);
    cb.BlockBeginOffset = 3;  // d
    cb.BlockEndOffset = 10;   // i
    cb.ModeFlags |= kBlockShownMode;
    Edit("");
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(AttrAt(2, col), col <= 3 ? kNormal : kBlock) << marked << " row 2 col " << col;
      EXPECT_EQ(AttrAt(3, col), col <= 2 ? kBlock : kNormal) << marked << " row 3 col " << col;
    }
  }
}

TEST_F(EditorTest, CursorInColumn79IsShownInScreenColumn78) {
  SetText(std::string(79, 'a') + "^" + std::string(20, 'b'));
  host.Then([&] {
    EXPECT_EQ(State().FirstColumn, 1);
    EXPECT_EQ(machine.video.CursorCol(), 79);  // screen column 78 from 0
    EXPECT_EQ(Row(2).substr(77, 3), "abb");
    host.Type(
        "\x0b"
        "d");
  });
  EngineEdit(engine, cb, "");
}

TEST_F(EditorTest, PendingSequenceIsEchoedWhenNoKeyFollows) {
  SetText("^abc");
  host.Keys({0x1011});  // Ctrl-Q
  host.Then([&] {
    EXPECT_EQ(Row(1).substr(0, 6), "^Q    ");
    host.Type("d");
    host.Then([&] {
      EXPECT_EQ(Row(1).substr(0, 6), "      ");  // erased at the next pass
      host.Type(
          "\x0b"
          "d");
    });
  });
  EngineEdit(engine, cb, "");
  EXPECT_EQ(Text(), "abc^");
}

TEST_F(EditorTest, ErrorPositionsReportThatThereAreNone) {
  SetText("^abc");
  host.Keys({0x1200});  // Alt-E, not a host key in this test's HostKeyList
  host.Then([&] {
    EXPECT_EQ(Trimmed(Row(1)), "*** No Errors Found. Press <ESC>");
    EXPECT_EQ(AttrAt(1, 1), kError);
    host.Keys({0x011B});
    host.Type(
        "\x0b"
        "d");
  });
  EngineEdit(engine, cb, "");
}

TEST_F(EditorTest, RunStartedWithAHostKeyQueuedDrawsTheWindowAndReturns) {
  SetText("^first\r\nsecond");
  machine.video.Clear(0x07);
  EXPECT_EQ(EngineEdit(engine, cb, "\x0b\x11"), 0);
  EXPECT_EQ(Trimmed(Row(2)), "first");
  EXPECT_EQ(Trimmed(Row(3)), "second");
  EXPECT_EQ(Trimmed(Row(1)), "      Line 1    Col 1   Insert Indent");
}

// The line number goes on from the one shown before; a change above that line counts anew.
TEST_F(EditorTest, LineNumberAfterMovesAndAfterChangesAboveTheLineCountedLast) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += std::string(i % 4 + 1, 'x') + "\r\n";
  SetText("^" + text);
  auto lineShown = [&] { return Trimmed(Row(1).substr(6, 10)); };
  host.Type(std::string(9, '\x18'));
  host.Then([&] {
    EXPECT_EQ(lineShown(), "Line 10");
    host.Type(std::string(3, '\x05'));
    host.Then([&] {
      EXPECT_EQ(lineShown(), "Line 7");
      // Up, delete that line, down twice: the status row is drawn only after the last key.
      host.Type("\x05\x19\x18\x18");
      host.Then([&] {
        EXPECT_EQ(lineShown(), "Line 8");
        host.Type("\x0b\x04");
      });
    });
  });
  EngineEdit(engine, cb, "");
}

}  // namespace
}  // namespace korvan
