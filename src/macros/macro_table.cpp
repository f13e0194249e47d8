// The macro slots and their blocks in conventional memory.
#include "macros/macro_table.h"

#include <algorithm>
#include <cstring>

#include "platform/heap_arena.h"

namespace korvan {
namespace {

// Keeps each macro as a key in a slot and one heap block with its keystrokes and name. Callers
// count slots from 1, the array from 0. AddMacro builds the block and the reading methods compute
// offsets into it, so both must agree on the layout.
uint16_t WordAt(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

int MacroTable::FindMacro(KeyStroke key) const {
  // Free slots hold kNoKey, so searching for it would otherwise find one of them.
  if (key == kNoKey) return 0;
  for (int slot = 1; slot <= kMacroSlots; ++slot) {
    if (At(slot).key == key) return slot;
  }
  return 0;
}

int MacroTable::MacroCount() const {
  return static_cast<int>(
      std::ranges::count_if(slots_, [](const Slot& s) { return s.key != kNoKey; }));
}

AddMacroResult MacroTable::AddMacro(KeyStroke key, const KeystrokeList& keys,
                                    std::string_view name) {
  if (keys.Empty()) return AddMacroResult::kEmpty;
  int slot = FindMacro(key);
  if (slot == 0) {
    auto free = std::ranges::find_if(slots_, [](const Slot& s) { return s.key == kNoKey; });
    if (free == slots_.end()) return AddMacroResult::kTableFull;
    slot = static_cast<int>(free - slots_.begin()) + 1;
  }
  // The length is stored in one byte, so longer names are cut to 255.
  name = name.substr(0, 255);
  std::vector<uint8_t> bytes = keys.Bytes();
  bytes.push_back(static_cast<uint8_t>(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  // Allocated before the old block is freed, so that running out of memory leaves the key's
  // existing macro intact.
  uint8_t* block = heap_.Allocate(static_cast<uint32_t>(bytes.size()));
  if (block == nullptr) return AddMacroResult::kNoMemory;
  std::memcpy(block, bytes.data(), bytes.size());
  Slot& s = slots_[static_cast<size_t>(slot - 1)];
  FreeSlot(s);
  s = {key, block};
  return AddMacroResult::kStored;
}

bool MacroTable::DeleteMacro(KeyStroke key) {
  int slot = FindMacro(key);
  if (slot == 0) return false;
  FreeSlot(slots_[static_cast<size_t>(slot - 1)]);
  return true;
}

void MacroTable::CloseGap(int slot) {
  std::move(slots_.begin() + slot, slots_.end(), slots_.begin() + slot - 1);
  // After the move the last two slots share one block; clearing the last without freeing it leaves
  // a single owner.
  slots_.back() = {};
}

void MacroTable::Clear() {
  for (Slot& s : slots_) FreeSlot(s);
}

void MacroTable::FreeSlot(Slot& s) {
  heap_.Free(s.block);
  s = {};
}

KeystrokeList MacroTable::Keys(int slot) const {
  KeystrokeList list;
  for (int i = 0; i < KeyCount(slot); ++i) list.Append(KeyAt(slot, i));
  return list;
}

int MacroTable::KeyCount(int slot) const {
  return WordAt(At(slot).block);
}

KeyStroke MacroTable::KeyAt(int slot, int index) const {
  return WordAt(At(slot).block + 2 + 2 * index);
}

std::string MacroTable::Name(int slot) const {
  // Count and end marker take 4 bytes, so with 3 keystrokes the name's length byte is at offset
  // 10.
  const uint8_t* p = At(slot).block + 2 * KeyCount(slot) + 4;
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

}  // namespace korvan
