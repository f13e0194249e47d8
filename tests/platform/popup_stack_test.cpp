/*
 * Opens and closes windows over known screen text and checks that each close restores what was
 * underneath. The saved cells live in the heap arena, so the tests also compare its free space
 * afterwards and try a window when the heap is full.
 */
#include "platform/popup_stack.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/heap_arena.h"

namespace korvan {
namespace {

TEST(PopupStack, NestedWindowsPutTheScreenBackInTurn) {
  VideoMemory video;
  HeapArena heap(64 * 1024);
  video.WriteString(3, 1, std::string(80, 'x'), 0x07);
  std::string empty = video.ScreenText();
  {
    PopupStack stack(video, heap);
    // Columns 5 to 20 make 16 cells; the six-character title leaves 10, five on each side, so it
    // starts at column 10.
    PopupWindow menu{2, 5, 6, 20, FrameCharsOf(FrameStyle::kDouble), 0x30, 0x3F, " File ", 0x3E};
    ASSERT_TRUE(stack.Open(menu));
    EXPECT_EQ(video.ReadChars(2, 5, 16), "\xC9\xCD\xCD\xCD\xCD File \xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(video.ReadChars(3, 5, 16), "\xBA" + std::string(14, ' ') + "\xBA");
    EXPECT_EQ(video.At(3, 6).attr, 0x30);
    EXPECT_EQ(video.At(2, 10).attr, 0x3E);
    std::string withMenu = video.ScreenText();
    // Overlaps both the menu and the row of x's, so closing it has to bring back parts of each.
    ASSERT_TRUE(stack.Open({3, 15, 4, 30, std::nullopt, 0x70, 0, "", 0}));  // unframed
    EXPECT_EQ(video.ReadChars(3, 15, 16), std::string(16, ' '));
    EXPECT_EQ(stack.Depth(), 2);
    stack.Close();
    EXPECT_EQ(video.ScreenText(), withMenu);
    stack.Open({10, 10, 12, 12, FrameCharsOf(FrameStyle::kSingle), 7, 7, "", 0});
  }  // the stack closes what is still open
  EXPECT_EQ(video.ScreenText(), empty);
  EXPECT_EQ(heap.TotalFree(), HeapArena(64 * 1024).TotalFree());
}

TEST(PopupStack, FullHeapDrawsNothing) {
  VideoMemory video;
  HeapArena heap(1024);
  // The blocks are kept so that they can be freed at the end; filling stops when not even 16 bytes
  // can be had.
  std::vector<uint8_t*> blocks;
  while (uint8_t* b = heap.Allocate(16)) blocks.push_back(b);
  PopupStack stack(video, heap);
  EXPECT_FALSE(stack.Open({1, 1, 5, 5, FrameCharsOf(FrameStyle::kSingle), 0x70, 0x70, "", 0}));
  EXPECT_EQ(video.ReadChars(1, 1, 5), "     ");
  EXPECT_EQ(stack.Depth(), 0);
  stack.Close();  // nothing open: nothing happens
  for (uint8_t* b : blocks) heap.Free(b);
}

}  // namespace
}  // namespace korvan
