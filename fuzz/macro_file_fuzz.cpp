// Fuzz target: any bytes read as a macro file leave a table whose every macro is whole (1 to
// 255 keystrokes, a key of its own, slots filled from the first), the table written out reads
// back the same, and emptying it gives all its memory back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "macros/macro_file_format.h"
#include "platform/heap_arena.h"

#include "fuzz_require.h"

using namespace korvan;

namespace {

void CheckWhole(const MacroTable& t) {
  bool freeSeen = false;
  for (int slot = 1; slot <= kMacroSlots; ++slot) {
    KeyStroke key = t.Key(slot);
    if (key == kNoKey) {
      freeSeen = true;
      continue;
    }
    Require(!freeSeen);
    Require(t.FindMacro(key) == slot);
    Require(t.KeyCount(slot) >= 1 && t.KeyCount(slot) <= kMaxMacroKeys);
    Require(t.Name(slot).size() <= 255);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  // A small heap, so that running out of memory part way is reached too.
  HeapArena heap(size % 2 == 0 ? 256 * 1024 : 4096);
  const uint32_t emptyHeap = heap.LargestFree();
  MacroTable table(heap);
  if (HasMacroSignature(file)) AddMacroEntries(file.subspan(kMacroSignatureBytes), table);
  CheckWhole(table);

  std::vector<uint8_t> written = MacroFileBytes(table);
  Require(HasMacroSignature(written));
  HeapArena heap2(256 * 1024);
  MacroTable again(heap2);
  Require(AddMacroEntries(std::span(written).subspan(kMacroSignatureBytes), again));
  Require(MacroFileBytes(again) == written);
  table.Clear();
  Require(heap.LargestFree() == emptyHeap);
  return 0;
}
