/*
 * Checks a fixed-size arena by allocating and freeing blocks and watching LargestFree and
 * TotalFree. An empty arena offers its size less 16 bytes, and each test that frees everything
 * expects that figure again.
 */
#include "platform/heap_arena.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvan {
namespace {

TEST(HeapArena, FirstFitParagraphAlignedAndExhaustion) {
  HeapArena heap(1024);
  uint32_t all = heap.LargestFree();
  EXPECT_EQ(all, 1024u - 16);
  uint8_t* a = heap.Allocate(1);
  uint8_t* b = heap.Allocate(100);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ((a - heap.Base()) % 16, 0);
  EXPECT_EQ((b - heap.Base()) % 16, 0);
  EXPECT_GE(b - a, 16);
  // The refused request must leave the arena as it was, since the next call takes the whole
  // largest block.
  EXPECT_EQ(heap.Allocate(heap.LargestFree() + 1), nullptr);
  uint8_t* rest = heap.Allocate(heap.LargestFree());
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(heap.TotalFree(), 0u);
  EXPECT_EQ(heap.Allocate(1), nullptr);
}

TEST(HeapArena, FreeJoinsNeighboursOnBothSides) {
  HeapArena heap(4096);
  uint8_t* a = heap.Allocate(500);
  uint8_t* b = heap.Allocate(500);
  uint8_t* c = heap.Allocate(500);
  uint8_t* d = heap.Allocate(500);
  // Takes all the space left above d, so LargestFree then reports only the blocks freed below.
  uint8_t* tail = heap.Allocate(heap.LargestFree());
  ASSERT_TRUE(a && b && c && d && tail);
  heap.Free(a);
  heap.Free(c);
  uint32_t split = heap.LargestFree();
  heap.Free(b);  // a, b, c become one block
  EXPECT_GT(heap.LargestFree(), split);
  // 1500 bytes fit in none of the three blocks alone, only in the joined one.
  uint8_t* big = heap.Allocate(3 * 500);
  EXPECT_EQ(big, a);  // first fit takes the joined block at the bottom
  heap.Free(big);
  heap.Free(tail);
  // d is freed last, between two free blocks, so it must join both to give back 4080 bytes.
  heap.Free(d);
  EXPECT_EQ(heap.LargestFree(), 4096u - 16);
  EXPECT_EQ(heap.TotalFree(), heap.LargestFree());
}

TEST(HeapArena, ForeignAndDoubleFreeAreIgnored) {
  HeapArena heap(1024);
  uint8_t* a = heap.Allocate(64);
  uint8_t local = 0;
  heap.Free(&local);
  heap.Free(nullptr);
  heap.Free(a);
  heap.Free(a);
  EXPECT_EQ(heap.LargestFree(), 1024u - 16);
}

}  // namespace
}  // namespace korvan
