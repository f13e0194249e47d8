// The MacroTable: 100 slots, each a key and the keystrokes it plays with an optional name,
// kept in conventional memory so that storing a macro can run out of room.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "macros/keystroke_list.h"

namespace korvan {

class HeapArena;

inline constexpr int kMacroSlots = 100;

enum class AddMacroResult : uint8_t { kStored = 0, kTableFull = 1, kNoMemory = 2, kEmpty = 3 };

class MacroTable {
 public:
  explicit MacroTable(HeapArena& heap) : heap_(heap) {}
  ~MacroTable() { Clear(); }
  MacroTable(const MacroTable&) = delete;
  MacroTable& operator=(const MacroTable&) = delete;

  // Slot 1 to 100 of the macro the key plays, 0 when none.
  int FindMacro(KeyStroke key) const;
  int MacroCount() const;

  // A key that has a macro gets the new one in its slot, another key the lowest free slot. On
  // any result but kStored the table is as it was. An empty name is stored as no name.
  AddMacroResult AddMacro(KeyStroke key, const KeystrokeList& keys, std::string_view name);
  // Frees the slot of the key, leaving the others where they are; false when it has no macro.
  bool DeleteMacro(KeyStroke key);
  // Moves the macros after `slot` down by one, so that the occupied slots stay contiguous.
  // Pre: `slot` is free.
  void CloseGap(int slot);
  void Clear();

  // Pre: 1 <= slot <= 100. kNoKey for a free slot.
  KeyStroke Key(int slot) const { return slots_[static_cast<size_t>(slot - 1)].key; }
  // Pre: the slot is occupied.
  KeystrokeList Keys(int slot) const;
  int KeyCount(int slot) const;
  KeyStroke KeyAt(int slot, int index) const;
  std::string Name(int slot) const;

 private:
  // The slot's block holds the KeystrokeList bytes, then the name's length byte and the name.
  struct Slot {
    KeyStroke key = kNoKey;
    uint8_t* block = nullptr;
  };
  const Slot& At(int slot) const { return slots_[static_cast<size_t>(slot - 1)]; }
  void FreeSlot(Slot& s);

  HeapArena& heap_;
  std::array<Slot, kMacroSlots> slots_{};
};

}  // namespace korvan
