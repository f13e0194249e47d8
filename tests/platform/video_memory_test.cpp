/*
 * Drives the text screen's cell store directly, without any terminal, and reads back characters
 * and attributes to see what each operation left. Rows and columns count from 1, and a new
 * VideoMemory starts as 25 rows of blanks in attribute 07h, which several checks rely on. Every
 * test builds its own, so nothing carries over between tests, but within one test the later checks
 * depend on what earlier calls wrote. Saved rectangles also need a HeapArena, which must be the
 * same for saving and restoring.
 */
#include "platform/video_memory.h"

#include <gtest/gtest.h>

#include "platform/heap_arena.h"

namespace korvan {
namespace {

TEST(VideoMemory, WriteStringGoesOnAtTheNextRowAndStopsAtTheEnd) {
  VideoMemory v;
  v.WriteString(1, 79, "abcd", 0x1E);
  EXPECT_EQ(v.ReadChars(1, 79, 2), "ab");
  EXPECT_EQ(v.ReadChars(2, 1, 2), "cd");
  EXPECT_EQ(v.At(2, 2).attr, 0x1E);
  v.WriteString(25, 79, "xyz", 0x07);
  // Only columns 79 and 80 are left on the last row, so "z" is dropped, and a read of 5 cells
  // comes back with 2.
  EXPECT_EQ(v.ReadChars(25, 79, 5), "xy");
  v.WriteString(26, 1, "no", 0x07);  // off the screen: nothing
  EXPECT_EQ(v.ReadChars(1, 1, 2), "  ");
}

TEST(VideoMemory, KeepAttrAndRecolour) {
  VideoMemory v;
  v.WriteString(3, 5, "hello", 0x70);
  v.WriteStringKeepAttr(3, 6, "EL");
  // Columns 9 and 10 are recoloured: the "o" and the blank after it, while 11 keeps 07h.
  v.SetAttr(3, 9, 2, 0x4F);
  EXPECT_EQ(v.ReadChars(3, 5, 5), "hELlo");
  EXPECT_EQ(v.At(3, 6).attr, 0x70);
  EXPECT_EQ(v.At(3, 9).attr, 0x4F);
  EXPECT_EQ(v.At(3, 10).attr, 0x4F);
  EXPECT_EQ(v.At(3, 11).attr, 0x07);
}

TEST(VideoMemory, FrameWithCentredTitle) {
  VideoMemory v;
  // Columns 10 to 21 leave 10 cells between the corners; the 2-letter title gets 4 on each side
  // and so starts at column 15.
  v.DrawFrame(2, 10, 5, 21, FrameStyle::kDouble, 0x1F, "Hi", 0x1E);
  EXPECT_EQ(v.RowText(2).substr(0, 0), "");
  EXPECT_EQ(v.ReadChars(2, 10, 12), std::string("\xC9\xCD\xCD\xCD\xCD"
                                                "Hi"
                                                "\xCD\xCD\xCD\xCD\xBB"));
  EXPECT_EQ(v.ReadChars(3, 10, 1), "\xBA");
  EXPECT_EQ(v.ReadChars(3, 21, 1), "\xBA");
  EXPECT_EQ(v.ReadChars(5, 10, 12), std::string("\xC8") + std::string(10, '\xCD') + "\xBC");
  EXPECT_EQ(v.At(2, 15).attr, 0x1E);
  EXPECT_EQ(v.At(2, 14).attr, 0x1F);
  EXPECT_EQ(v.RowText(5), std::string(9, ' ') + "╚══════════╝" + std::string(59, ' '));
}

TEST(VideoMemory, ScrollRectangleUpAndDown) {
  VideoMemory v;
  for (int r = 1; r <= 4; ++r) v.WriteString(r, 1, std::string(3, static_cast<char>('0' + r)), 7);
  // The rectangle starts at column 2, so column 1 keeps its digits: row 1 turns from "111" into
  // "122".
  v.ScrollUp(1, 2, 4, 3, 1, 0x30);
  EXPECT_EQ(v.ReadChars(1, 1, 3), "122");
  EXPECT_EQ(v.ReadChars(3, 1, 3), "344");
  EXPECT_EQ(v.ReadChars(4, 1, 3), "4  ");
  EXPECT_EQ(v.At(4, 2).attr, 0x30);
  v.ScrollDown(1, 1, 4, 3, 2, 0x07);
  EXPECT_EQ(v.ReadChars(1, 1, 3), "   ");
  EXPECT_EQ(v.ReadChars(3, 1, 3), "122");
  v.ScrollUp(1, 1, 4, 3, 0, 0x07);  // 0 clears
  EXPECT_EQ(v.ReadChars(3, 1, 3), "   ");
}

TEST(VideoMemory, SaveAndRestoreRectangleUsesTheHeap) {
  VideoMemory v;
  HeapArena heap(4096);
  v.WriteString(10, 10, "keep me", 0x1A);
  // Two rows of 7 cells, columns 10 to 16; column 17 lies outside, hence the "#" after the
  // restored text.
  SavedRect saved = v.SaveRect(heap, 10, 10, 11, 16);
  ASSERT_FALSE(saved.Empty());
  uint32_t freeWhileSaved = heap.TotalFree();
  v.Fill(1, 1, 25, 80, '#', 0x07);
  v.RestoreRect(heap, saved);
  EXPECT_EQ(v.ReadChars(10, 10, 8), "keep me#");
  EXPECT_EQ(v.At(10, 12).attr, 0x1A);
  EXPECT_GT(heap.TotalFree(), freeWhileSaved);
  EXPECT_TRUE(saved.Empty());

  // The 2000 cells can't fit in 64 bytes; the failed save is reported by an empty rectangle.
  HeapArena tiny(64);
  EXPECT_TRUE(v.SaveRect(tiny, 1, 1, 25, 80).Empty());
}

TEST(VideoMemory, TeletypeControlsAndScroll) {
  VideoMemory v;
  v.SetCursor(25, 79);
  v.WriteString(1, 1, "top", 7);
  EXPECT_FALSE(v.Teletype('a'));
  EXPECT_FALSE(v.Teletype('b'));  // column 80, then wraps and scrolls
  EXPECT_EQ(v.CursorRow(), 25);
  EXPECT_EQ(v.CursorCol(), 1);
  EXPECT_EQ(v.ReadChars(24, 79, 2), "ab");
  EXPECT_EQ(v.ReadChars(1, 1, 3), "   ");
  v.Teletype('x');
  // Backspace steps back to column 1, so "y" overwrites "x".
  v.Teletype(8);
  v.Teletype('y');
  v.Teletype(13);
  EXPECT_EQ(v.ReadChars(25, 1, 2), "y ");
  EXPECT_EQ(v.CursorCol(), 1);
  EXPECT_TRUE(v.Teletype(7));
}

TEST(VideoMemory, RowsSwitchClearsAndClampsCursor) {
  VideoMemory v;
  v.SetRows(50);
  v.SetCursor(50, 1);
  v.WriteString(50, 1, "bottom", 7);
  EXPECT_EQ(v.ReadChars(50, 1, 6), "bottom");
  v.SetRows(25);
  EXPECT_EQ(v.Rows(), 25);
  EXPECT_EQ(v.CursorRow(), 25);
  // 30 rows is not taken and the 25 stay.
  v.SetRows(30);
  EXPECT_EQ(v.Rows(), 25);
}

}  // namespace
}  // namespace korvan
