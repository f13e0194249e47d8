// The macro table: storing, replacing, the limits, memory shortage, deleting and closing gaps.
#include "macros/macro_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/heap_arena.h"

namespace korvan {
namespace {

// Checks the macro table on heaps of chosen sizes: which slot a key gets, what a refused AddMacro
// leaves behind, and how a deletion and CloseGap rearrange the slots. Slots count from 1, and
// FindMacro gives 0 for a key that has none. Small integers serve as keys.
KeystrokeList Keys(std::initializer_list<KeyStroke> keys) {
  return KeystrokeList(std::vector<KeyStroke>(keys));
}

// The table's keys in slot order, up to the first free slot.
std::vector<KeyStroke> SlotKeys(const MacroTable& t) {
  std::vector<KeyStroke> keys;
  for (int slot = 1; slot <= kMacroSlots && t.Key(slot) != kNoKey; ++slot)
    keys.push_back(t.Key(slot));
  return keys;
}

TEST(MacroTable, StoresInTheLowestFreeSlotAndReplacesInPlace) {
  HeapArena heap(64 * 1024);
  MacroTable t(heap);
  EXPECT_EQ(t.AddMacro(1, Keys({'a'}), "one"), AddMacroResult::kStored);
  EXPECT_EQ(t.AddMacro(2, Keys({'b'}), ""), AddMacroResult::kStored);
  EXPECT_EQ(t.AddMacro(1, Keys({'c', 'd'}), "uno"), AddMacroResult::kStored);
  EXPECT_EQ(SlotKeys(t), (std::vector<KeyStroke>{1, 2}));
  EXPECT_EQ(t.Keys(1), Keys({'c', 'd'}));
  EXPECT_EQ(t.Name(1), "uno");
  EXPECT_EQ(t.Name(2), "");
  EXPECT_EQ(t.AddMacro(3, Keys({}), "x"), AddMacroResult::kEmpty);
  EXPECT_EQ(t.FindMacro(3), 0);
  EXPECT_EQ(t.FindMacro(kNoKey), 0);
}

TEST(MacroTable, AFullTableRefusesANewKeyButReplacesAnOldOne) {
  HeapArena heap(256 * 1024);
  MacroTable t(heap);
  for (KeyStroke k = 1; k <= kMacroSlots; ++k) {
    ASSERT_EQ(t.AddMacro(k, Keys({k}), ""), AddMacroResult::kStored);
  }
  EXPECT_EQ(t.AddMacro(500, Keys({'x'}), ""), AddMacroResult::kTableFull);
  EXPECT_EQ(t.FindMacro(500), 0);
  EXPECT_EQ(t.MacroCount(), kMacroSlots);
  // Keys 1 to kMacroSlots were added in order, so each key equals its slot number and key 50 must
  // still be in slot 50 after the replacement.
  EXPECT_EQ(t.AddMacro(50, Keys({'x', 'y'}), "new"), AddMacroResult::kStored);
  EXPECT_EQ(t.FindMacro(50), 50);
  EXPECT_EQ(t.Keys(50), Keys({'x', 'y'}));
}

TEST(MacroTable, WithoutMemoryTheOldMacroStays) {
  HeapArena heap(1024);
  MacroTable t(heap);
  ASSERT_EQ(t.AddMacro(7, Keys({'a'}), "old"), AddMacroResult::kStored);
  // Taking the largest free block leaves too little for a new macro. The replacement for key 7
  // must fail before the old one is given up, so a is still there afterwards.
  uint8_t* filler = heap.Allocate(heap.LargestFree());
  ASSERT_NE(filler, nullptr);
  EXPECT_EQ(t.AddMacro(7, Keys({'n', 'e', 'w'}), "new"), AddMacroResult::kNoMemory);
  EXPECT_EQ(t.AddMacro(8, Keys({'x'}), ""), AddMacroResult::kNoMemory);
  EXPECT_EQ(t.Keys(t.FindMacro(7)), Keys({'a'}));
  EXPECT_EQ(t.Name(1), "old");
  EXPECT_EQ(t.MacroCount(), 1);
  heap.Free(filler);
}

TEST(MacroTable, DeletingLeavesAGapThatClosingMovesTheLaterSlotsInto) {
  HeapArena heap(64 * 1024);
  MacroTable t(heap);
  for (KeyStroke k = 1; k <= 5; ++k) t.AddMacro(k, Keys({k}), "m" + std::to_string(k));
  EXPECT_FALSE(t.DeleteMacro(9));
  EXPECT_TRUE(t.DeleteMacro(3));
  EXPECT_EQ(t.Key(3), kNoKey);
  EXPECT_EQ(t.Key(4), 4);
  // Slot 3 is free and key 4 is still in slot 4. Closing moves keys 4 and 5 down to slots 3 and 4,
  // and the name m4 goes along with its key.
  t.CloseGap(3);
  EXPECT_EQ(SlotKeys(t), (std::vector<KeyStroke>{1, 2, 4, 5}));
  EXPECT_EQ(t.Name(3), "m4");
  EXPECT_EQ(t.MacroCount(), 4);
  uint32_t freeBefore = heap.TotalFree();
  t.Clear();
  EXPECT_EQ(t.MacroCount(), 0);
  EXPECT_GT(heap.TotalFree(), freeBefore);
}

}  // namespace
}  // namespace korvan
