// The buffer memory, the LineBuffer and the text primitives, seen through edit runs.
#include "editor/text_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "editor/editor_state.h"
#include "editor_fixture.h"

namespace korvan {
namespace {

using TextBuffer = EditorTest;

TEST_F(TextBuffer, BufferLayoutAndLimits) {
  EXPECT_EQ(cb.BufferBytes, 65504);
  EXPECT_EQ(cb.TextRef, cb.BufferRef + 2535);
  EXPECT_EQ(cb.TextLimit, 62968);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(cb.BufferRef) % 16, 0u);
}

TEST_F(TextBuffer, EmptyBufferEndsWithEndOfFileMark) {
  SetText("");
  EXPECT_EQ(Edit(""), kExitDone);
  EXPECT_EQ(cb.TextLength, 0);
  EXPECT_EQ(cb.TextRef[0], 0x1A);
  EXPECT_EQ(Row(1).substr(0, 20), "      Line 1    Col ");
}

TEST_F(TextBuffer, EditedLinesLoseTrailingSpacesAndPassedLinesKeepThem) {
  struct {
    const char* name;
    const char* before;
    const char* keys;
    const char* after;
  } cases[] = {
      {"typed spaces, then onto a blank line", "ab^\r\n  \r\ncd", "   \x18", "ab\r\n^  \r\ncd"},
      {"a blank line edited", "ab\r\n^  \r\ncd", "x\x08\x18", "ab\r\n\r\n^cd"},
      {"a blank line passed both ways", "^ab\r\n  \r\ncd", "\x18\x18\x05\x05", "^ab\r\n  \r\ncd"},
  };
  for (const auto& c : cases) {
    SetText(c.before);
    Edit(c.keys);
    EXPECT_EQ(Text(), c.after) << c.name;
  }
}

TEST_F(TextBuffer, TabsTakeCellsUpToTheNextMultipleOfEight) {
  SetText("12345\tx\r\n\tab^");
  Edit("");
  EditorState& st = State();
  // The last line is loaded: a TAB at column 0 runs to column 7, "ab" follows.
  EXPECT_EQ(st.LineBuffer[0], '\t');
  for (int c = 1; c < 8; ++c) EXPECT_EQ(st.LineBuffer[c], kFillerCell) << c;
  EXPECT_EQ(st.LineBuffer[8], 'a');
  EXPECT_EQ(Row(2).substr(0, 10), "12345   x ");
  EXPECT_EQ(Row(3).substr(0, 11), "        ab ");
}

TEST_F(TextBuffer, CursorBeyondTheLineEndIsHandedBackAsTheLineEnd) {
  SetText("^abc\r\nxyz");
  Edit("\x04\x04\x04\x04\x04\x04");  // six times Character right
  EXPECT_EQ(Text(), "abc^\r\nxyz");
  EXPECT_EQ(State().CursorCell, 6);
  Edit("x");
  EXPECT_EQ(Text(), "abcx^\r\nxyz");
}

TEST_F(TextBuffer, PlaceMarkerStaysBeforeTextInsertedAtItAndMovesToTheStartOfARemovedRange) {
  SetText("ab^cd\r\nef");
  Edit(
      "\x0b"
      "0");  // set marker 0 at the cursor
  EditorState& st = State();
  EXPECT_EQ(st.PlaceMarkers[0], 2);
  Edit("\r");  // the line break is inserted at the marker
  EXPECT_EQ(Text(), "ab\r\n^cd\r\nef");
  EXPECT_EQ(st.PlaceMarkers[0], 2);
  st.PlaceMarkers[1] = 5;
  Edit("\x19");  // Delete line removes the range holding marker 1
  EXPECT_EQ(st.PlaceMarkers[1], 4);
  EXPECT_EQ(Text(), "ab\r\n^ef");
}

TEST_F(TextBuffer, LineOf248ColumnsLoadsAndLongerIsSplitAtColumn242) {
  std::string fits(248, 'a');
  SetText(fits + "\r\n^" + std::string(250, 'b'));
  host.Keys({0x011B});  // Esc for the message
  Edit("");
  std::string text = Text();
  EXPECT_EQ(text,
            fits + "\r\n" + std::string(242, 'b').insert(0, "^") + "\r\n" + std::string(8, 'b'));
  EXPECT_EQ(cb.ModifiedFlag, 0);
}

// A text of exactly TextLimit bytes whose first three lines are too long for the LineBuffer, so
// that none of them can be split.
std::string FullTextWithLongLines(uint16_t limit) {
  std::string text = std::string(300, 'a') + "\r\n" + std::string(300, 'b') + "\r\n" +
                     std::string(300, 'c') + "\r\n";
  for (int n = 0; text.size() + 20 < limit; ++n) text += "line " + std::to_string(n) + "\r\n";
  return text + std::string(limit - text.size(), 'z');
}

TEST_F(TextBuffer, LineThatCannotBeSplitForWantOfRoomIsKeptAndTheRestStaysInReach) {
  const std::string full = FullTextWithLongLines(cb.TextLimit);
  const size_t second = full.find('b'), third = full.find('c');
  std::string split = full.substr(second);  // Delete line makes room for the next split
  split.insert(242, "\r\n");
  struct {
    const char* name;
    std::string keys;
    std::vector<std::string> messages;  // each waits for Esc
    std::string after;
    size_t cursor;
  } cases[] = {
      {"moving down through them and to the end",
       "\x18\x18\x18\x18\x11\x04\x11\x03",
       {"ERROR: Out of space"},
       full,
       full.size()},
      {"moving back to the top and along a held line",
       "\x11\x03\x11\x12\x11\x04\x04\x04",
       {"ERROR: Out of space"},
       full,
       248},
      {"typing and deleting a character are refused",
       "\x18x\x07",
       {"ERROR: Out of space", "ERROR: Out of space", "ERROR: Out of space"},
       full,
       second},
      {"delete to end of line works on the text",
       "\x18\x18\x04\x04\x11y",
       {"ERROR: Out of space"},
       full.substr(0, third + 2) + full.substr(third + 300),
       third + 2},
      {"a block from a held line is deleted",
       "\x0b"
       "b\x18\x18\x18\x0b"
       "k\x0b"
       "y",
       {"ERROR: Out of space"},
       full.substr(third + 302),
       0},
      {"delete line makes room, and the next line is split",
       "\x19",
       {"ERROR: Out of space", "Line too long - CR inserted"},
       split,
       0},
  };
  for (const auto& c : cases) {
    SetText(full);
    // Each message is looked at once it shows; its Esc is given before the next one is awaited.
    std::function<void(size_t)> expect = [&](size_t i) {
      if (i == c.messages.size()) return;
      host.Then([&, i] {
        const std::string& message = c.messages[i];
        EXPECT_EQ(Row(1).substr(0, message.size() + 13), message + ". Press <ESC>") << c.name;
        host.Keys({0x011B});
        expect(i + 1);
      });
    };
    expect(0);
    Edit(c.keys);
    EXPECT_TRUE(host.ScriptDone()) << c.name;
    EXPECT_EQ(Text(), std::string(c.after).insert(c.cursor, "^")) << c.name;
  }
  // Later edit runs, as the host starts them to draw the window, say nothing more.
  SetText(full);
  host.Keys({0x011B});
  Edit("");
  Edit("\x18\x05");
  EXPECT_EQ(EngineEdit(engine, cb, "\x0b\x11"), 0);
  EXPECT_EQ(Text(), "^" + full);
}

TEST_F(TextBuffer, InsertionThatWouldPushContentPastColumn247IsRefusedWithTheBell) {
  SetText("^" + std::string(248, 'a'));
  Edit("x");
  EXPECT_EQ(Text(), "^" + std::string(248, 'a'));
  EXPECT_EQ(host.Tones().size(), 1u);
}

TEST_F(TextBuffer, OutOfSpaceAbandonsTheCommandAndKeepsTheText) {
  std::string big(cb.TextLimit - 1, 'x');
  for (size_t i = 100; i < big.size(); i += 100) big[i] = '\n', big[i - 1] = '\r';
  SetText(big + "^");
  host.Then([&] {
    EXPECT_EQ(Row(1).substr(0, 32), "ERROR: Out of space. Press <ESC>");
    EXPECT_EQ(AttrAt(1, 1), kError);
    host.Keys({0x011B});
  });
  Edit("\r");  // Enter needs two bytes; only one is left
  EXPECT_EQ(cb.TextLength, cb.TextLimit - 1);
}

// With the text nearly full, an insertion into the LineBuffer that the text could not take
// back is refused before it is taken, so the run always ends with its line stored.
TEST_F(TextBuffer, InsertionTheTextCannotTakeBackIsRefusedAtOnce) {
  struct Case {
    const char* name;
    int room;          // bytes between the end of text (with the run's CR) and TextLimit
    std::string tail;  // the text's last lines, with the cursor
    std::string keys;
    std::string after;
    int refusals;
  } cases[] = {
      {"the last byte takes one character", 1, "abc^", "xy", "abcx^", 1},
      {"typing past the line's end needs the blanks before it", 1, "^abc", "\x04\x04\x04\x04x",
       "abc^", 1},
      {"overtyping needs no room", 0, "^abc", "\x16z", "z^bc", 0},
      {"aligned blanks count once text follows them", 3, "    word\r\n^", "\x09w", "    word\r\n^",
       1},
      {"the aligning tab before text", 3, "    word\r\n^abc", "\x09", "    word\r\n^abc", 1},
  };
  for (const Case& c : cases) {
    std::string tail = c.tail;
    const size_t cursor = tail.find('^');
    tail.erase(cursor, 1);
    const size_t length = cb.TextLimit - 1 - c.room;
    std::string text;
    while (text.size() + 80 + tail.size() < length) text += std::string(78, 'x') + "\r\n";
    text += std::string(length - tail.size() - text.size() - 2, 'y') + "\r\n";
    const std::string head = text;
    SetText(head + std::string(c.tail));
    cb.ModeFlags = kInsertMode | kAutoIndentMode;
    for (int i = 0; i < c.refusals; ++i) {
      host.Then([&] {
        EXPECT_EQ(Row(1).substr(0, 32), "ERROR: Out of space. Press <ESC>") << c.name;
        host.Keys({0x011B});
      });
    }
    EXPECT_EQ(Edit(c.keys), kExitDone) << c.name;
    EXPECT_TRUE(host.ScriptDone()) << c.name;
    EXPECT_EQ(Text(), head + c.after) << c.name;
  }
}

TEST_F(TextBuffer, ByteEndOfFileInsideTheTextIsAnOrdinaryCharacter) {
  SetText("a\x1A^b");
  Edit("c");
  EXPECT_EQ(Text(),
            "a\x1A"
            "c^b");
  EXPECT_EQ(Row(2).substr(0, 4), "aZcb");
  EXPECT_EQ(AttrAt(2, 2), kHigh);
}

TEST_F(TextBuffer, StateSurvivesBeingCopiedOutOfAndBackIntoTheBufferMemory) {
  SetText("one\r\ntwo^ three\r\nfour");
  Edit(
      "\x0b"
      "1\x18xy");  // set marker 1, Line down, type
  std::vector<uint8_t> image(cb.BufferRef, cb.BufferRef + cb.BufferBytes);
  ControlBlock saved = cb;
  Edit("\x12\x19garbage");  // change everything
  // The state itself changed, so what follows shows the copied bytes, not leftovers, at work.
  EXPECT_NE(std::memcmp(cb.BufferRef, image.data(), sizeof(EditorState)), 0);
  std::memcpy(cb.BufferRef, image.data(), image.size());
  cb.TextLength = saved.TextLength;
  cb.CursorOffset = saved.CursorOffset;
  cb.BlockBeginOffset = saved.BlockBeginOffset;
  cb.BlockEndOffset = saved.BlockEndOffset;
  Edit(
      "\x11"
      "1!");  // go to marker 1 (the host shadows nothing here) and type
  EXPECT_EQ(Text(), "one\r\ntwo!^ three\r\nfouxyr");
}

}  // namespace
}  // namespace korvan
