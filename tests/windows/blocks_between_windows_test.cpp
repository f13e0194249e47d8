// F7 and F8: blocks copied and moved between conventional and EMS windows.
#include "windows/block_transfer.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "platform/key_codes.h"
#include "ui/ui_test_support.h"
#include "windows/files_rig.h"

namespace korvan {
namespace {

using testing::FilesRig;

// Window 1 in conventional memory, windows 2 and 3 in EMS.
struct BlockRig {
  explicit BlockRig(const std::string& text = "0123456789ABCDEFGHIJ") : r(testing::kOneBufferHeap) {
    for (int n = 1; n <= 3; ++n) {
      r.drive.Write("w" + std::to_string(n) + ".pas", text);
      r.Open("w" + std::to_string(n));
    }
    EXPECT_FALSE(IsEmsWindow(r.t, 1));
    EXPECT_TRUE(IsEmsWindow(r.t, 2) && IsEmsWindow(r.t, 3));
  }
  // Makes n current with the given block and cursor.
  void Mark(int n, uint16_t begin, uint16_t end, uint16_t cursor = 0) {
    SwitchToWindow(r.t, n);
    ControlBlock& cb = r.Cb(n);
    cb.BlockBeginOffset = begin;
    cb.BlockEndOffset = end;
    cb.CursorOffset = cursor;
  }
  // The current window's text without its marked block, and the block.
  std::pair<std::string, std::string> Split(int n) {
    std::string text = r.Text(n);
    const ControlBlock& cb = r.Cb(n);
    std::string block = text.substr(cb.BlockBeginOffset, cb.BlockEndOffset - cb.BlockBeginOffset);
    text.erase(cb.BlockBeginOffset, block.size());
    return {text, block};
  }

  FilesRig r;
  ModeWordPassMarker marker;
};

TEST(BlocksBetweenWindows, CopyAndMoveBetweenConventionalAndEmsWindows) {
  struct Case {
    int source, destination;
    bool move;
  };
  const Case cases[] = {
      {1, 2, false}, {2, 1, false}, {3, 2, false}, {1, 2, true}, {2, 1, true}, {3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.source << " to " << c.destination << (c.move ? " move" : " copy"));
    BlockRig b;
    b.Mark(c.source, 5, 15);
    b.Mark(c.destination, 0, 0, 4);
    if (c.move) {
      MoveBlockFromWindow(b.r.t, c.source, b.marker);
    } else {
      EXPECT_TRUE(CopyBlockFromWindow(b.r.t, c.source, b.marker));
    }
    EXPECT_EQ(b.r.t.Current(), c.destination);
    auto [rest, block] = b.Split(c.destination);
    EXPECT_EQ(rest, "0123456789ABCDEFGHIJ");
    EXPECT_EQ(block, "56789ABCDE");
    EXPECT_NE(b.r.Cb(c.destination).ModifiedFlag, 0);
    EXPECT_EQ(b.r.Cb(c.destination).ModeFlags, kRaisedModeWord);
    EXPECT_EQ(b.marker.window, c.destination);
    EXPECT_TRUE(b.marker.pass);

    const ControlBlock& s = b.r.Cb(c.source);
    EXPECT_EQ(b.r.Text(c.source), c.move ? "01234FGHIJ" : "0123456789ABCDEFGHIJ");
    EXPECT_EQ(s.BlockBeginOffset, 5);
    EXPECT_EQ(s.BlockEndOffset, c.move ? 5 : 15);
    EXPECT_EQ(s.ModifiedFlag != 0, c.move);
    // The current window's pages are in the frame again.
    if (IsEmsWindow(b.r.t, c.destination)) {
      EXPECT_TRUE(MapEmsBuffer(b.r.t, c.destination, false));
      EXPECT_EQ(b.Split(c.destination).second, "56789ABCDE");
    }
  }
}

// The source's cursor stays on its text when the block goes: one after the block moves back by
// the block's length, one inside it goes to where the block was.
TEST(BlocksBetweenWindows, MoveKeepsTheSourceCursorOnItsText) {
  struct Case {
    uint16_t cursor, after;
  };
  const Case cases[] = {{2, 2}, {5, 5}, {10, 5}, {15, 5}, {18, 8}, {20, 10}};
  for (int source : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "window " << source << " cursor " << c.cursor);
      BlockRig b;
      b.Mark(source, 5, 15, c.cursor);
      b.Mark(3, 0, 0, 4);
      MoveBlockFromWindow(b.r.t, source, b.marker);
      EXPECT_TRUE(SwitchToWindow(b.r.t, source));
      EXPECT_EQ(b.r.Cb(source).CursorOffset, c.after);
    }
  }
}

// The source's window stays on its text when a block above it goes: its top line moves back
// with the text, as the engine's own deletion moves it, so the window does not jump ahead.
TEST(BlocksBetweenWindows, MoveKeepsTheSourceTopLineOnItsText) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(100 + i) + "\r\n";
  for (int source : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << "window " << source);
    BlockRig b(text);
    ASSERT_TRUE(SwitchToWindow(b.r.t, source));
    b.r.Edit("\x11\x03");  // Ctrl-Q C: the end of the text, the window scrolled down to it
    const uint16_t top = StateOf(b.r.Cb(source)).TopLine;
    ASSERT_GT(top, 100);
    const std::string shown = b.r.Text(source).substr(top, 8);
    b.Mark(source, 0, 50, b.r.Cb(source).CursorOffset);
    b.Mark(3, 0, 0, 4);
    MoveBlockFromWindow(b.r.t, source, b.marker);
    ASSERT_TRUE(SwitchToWindow(b.r.t, source));
    const uint16_t after = StateOf(b.r.Cb(source)).TopLine;
    EXPECT_EQ(after, top - 50);
    EXPECT_EQ(b.r.Text(source).substr(after, 8), shown);
  }
}

// A move changes two windows: each takes back its own side with Undo, EMS windows included, and
// makes it again with Redo.
TEST(BlocksBetweenWindows, EachWindowUndoesItsOwnSideOfAMove) {
  const std::pair<int, int> cases[] = {{2, 1}, {1, 2}, {3, 2}};
  for (auto [source, destination] : cases) {
    SCOPED_TRACE(::testing::Message() << source << " to " << destination);
    BlockRig b;
    b.Mark(source, 5, 15, 7);
    b.Mark(destination, 0, 0, 4);
    MoveBlockFromWindow(b.r.t, source, b.marker);
    auto press = [&b](KeyStroke key) {
      b.r.host.Keys({key, 0x250B, 0x2004});  // the key, then the done command Ctrl-K Ctrl-D
      EngineEdit(b.r.engine, CurrentControlBlock(b.r.t), "");
    };
    press(kKeyAltBackspace);
    const ControlBlock& d = b.r.Cb(destination);
    EXPECT_EQ(b.r.Text(destination), "0123456789ABCDEFGHIJ");
    EXPECT_EQ(d.CursorOffset, 4);
    EXPECT_EQ(d.BlockEndOffset, d.BlockBeginOffset);
    ASSERT_TRUE(SwitchToWindow(b.r.t, source));
    EXPECT_EQ(b.r.Text(source), "01234FGHIJ");
    press(kKeyAltBackspace);
    const ControlBlock& s = b.r.Cb(source);
    EXPECT_EQ(b.r.Text(source), "0123456789ABCDEFGHIJ");
    EXPECT_EQ(s.BlockBeginOffset, 5);
    EXPECT_EQ(s.BlockEndOffset, 15);
    EXPECT_EQ(s.CursorOffset, 7);
    press(kKeyCtrlCaret);
    EXPECT_EQ(b.r.Text(source), "01234FGHIJ");
    ASSERT_TRUE(SwitchToWindow(b.r.t, destination));
    press(kKeyCtrlCaret);
    EXPECT_EQ(b.Split(destination),
              std::make_pair(std::string("0123456789ABCDEFGHIJ"), std::string("56789ABCDE")));
  }
}

// The engine's move at the cursor holds the block twice before the appended copy goes.
TEST(BlocksBetweenWindows, BlockMustFitTwiceBesideTheText) {
  for (uint16_t size : {11, 10}) {
    BlockRig b;
    b.Mark(2, 0, size);
    b.Mark(1, 0, 0);
    ControlBlock& d = b.r.Cb(1);
    d.TextLength = static_cast<uint16_t>(d.TextLimit - 21);  // room for 20 bytes and the CR
    for (int i = 0; i < d.TextLength; ++i) {
      d.TextRef[i] = i % 80 == 79 ? '\n' : i % 80 == 78 ? '\r' : 'd';
    }
    bool refused = size == 11;
    if (refused) {
      b.r.host.Then([&] {
        EXPECT_TRUE(b.r.Shows("Not enough room in the edit buffer"));
        EXPECT_TRUE(b.r.Shows("for the marked block."));
        b.r.host.Keys({kKeyEsc});
      });
    }
    EXPECT_EQ(CopyBlockFromWindow(b.r.t, 2, b.marker), !refused) << size;
    EXPECT_EQ(d.TextLength, d.TextLimit - 21 + (refused ? 0 : size)) << size;
    EXPECT_EQ(b.marker.window, refused ? 0 : 1);
    EXPECT_TRUE(b.r.host.ScriptDone());
  }
}

TEST(BlocksBetweenWindows, CharactersGoBetweenFilesOfDifferentEncodings) {
  // Window 1 (conventional memory) holds UTF-8 bytes, 2 decoded UTF-8, 3 code page 437 bytes.
  const std::string files[] = {"\xe2\x82\xac\xc3\xbc\n", "\xc3\xa4\n", "\x84\r\n"};
  struct Case {
    int source;
    uint16_t begin, end;
    int destination;
    std::string block;  // as the destination holds it; empty: refused
  } cases[] = {
      {1, 3, 5, 2, "\x81"},              // u-umlaut, decoded
      {1, 0, 5, 3, "\xe2\x82\xac\x81"},  // the euro stays as its bytes in a byte buffer
      {2, 0, 1, 1, "\xc3\xa4"},          // a cell becomes its UTF-8
      {3, 0, 1, 1, "\xc3\xa4"},
      {3, 0, 1, 2, "\x84"},  // cells to cells as they are
      {1, 0, 3, 2, ""},      // a decoded buffer has no cell for the euro
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " to " << c.destination);
    FilesRig r(testing::kOneBufferHeap);
    for (int n = 1; n <= 3; ++n) {
      r.drive.Write("w" + std::to_string(n) + ".pas", files[n - 1]);
      r.Open("w" + std::to_string(n));
    }
    ASSERT_TRUE(IsEmsWindow(r.t, 2) && IsEmsWindow(r.t, 3));
    ModeWordPassMarker marker;
    SwitchToWindow(r.t, c.source);
    r.Cb(c.source).BlockBeginOffset = c.begin;
    r.Cb(c.source).BlockEndOffset = c.end;
    SwitchToWindow(r.t, c.destination);
    ControlBlock& d = r.Cb(c.destination);
    d.BlockBeginOffset = d.BlockEndOffset = d.CursorOffset = 0;
    const std::string before = r.Text(c.destination);
    if (c.block.empty()) {
      r.host.Then([&] {
        EXPECT_TRUE(r.Shows("The block has characters outside code page 437"));
        r.host.Keys({kKeyEsc});
      });
    }
    EXPECT_EQ(CopyBlockFromWindow(r.t, c.source, marker), !c.block.empty());
    EXPECT_EQ(r.Text(c.destination), c.block + before);
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

TEST(BlocksBetweenWindows, EmsToEmsNeedsAHeapBlockOfTheBlocksSize) {
  BlockRig b;
  b.Mark(3, 0, 10);
  b.Mark(2, 0, 0);
  {
    testing::HeapFiller full(b.r.machine.heap);
    b.r.host.Then([&] {
      EXPECT_TRUE(b.r.Shows("Not enough available memory to complete your request."));
      b.r.host.Keys({kKeyEsc});
    });
    EXPECT_FALSE(CopyBlockFromWindow(b.r.t, 3, b.marker));
  }
  EXPECT_EQ(b.r.Text(2), "0123456789ABCDEFGHIJ");
  EXPECT_EQ(b.r.Cb(2).ModifiedFlag, 0);
  EXPECT_TRUE(b.r.host.ScriptDone());
}

TEST(BlocksBetweenWindows, CommandOffersTheWindowsWithABlock) {
  BlockRig b;
  std::string queued;
  SwitchToWindow(b.r.t, 1);
  b.r.host.Then([&] {
    EXPECT_TRUE(b.r.Shows("No marked block"));
    b.r.host.Keys({kKeyEsc});
  });
  BlockTransferCommand(b.r.t, false, b.marker, queued);
  EXPECT_TRUE(b.r.host.ScriptDone());

  // The current window's own block: the engine copies or moves it on the next run.
  for (bool move : {false, true}) {
    b.Mark(3, 2, 4);
    b.Mark(2, 1, 3);
    b.r.host.Then([&] {
      EXPECT_TRUE(b.r.Shows(move ? " File to move from " : " File to copy from "));
      EXPECT_FALSE(b.r.Shows("W1.PAS"));
      b.r.host.Keys({kKeyEnter});  // the current window's line is offered first
    });
    queued.clear();
    BlockTransferCommand(b.r.t, move, b.marker, queued);
    EXPECT_EQ(queued, move ? "\x0b\x16" : "\x0b\x03");
    EXPECT_EQ(b.r.Cb(2).ModeFlags, kRaisedModeWord);
    EXPECT_EQ(b.marker.window, 2);
    EXPECT_EQ(b.r.Cb(2).TextLength, 20);
  }

  // Another window's block is copied at once.
  b.marker = {};
  b.r.Cb(2).ModeFlags = kNormalModeWord;
  queued.clear();
  b.r.host.Type("b");  // W3.PAS, the second line
  BlockTransferCommand(b.r.t, false, b.marker, queued);
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(b.r.Cb(2).TextLength, 22);
  EXPECT_EQ(b.Split(2).second, "23");
}

}  // namespace
}  // namespace korvan
