// The engine's key-sequence tables (control and special, one slot per command), the word
// delimiter sets beside them, and the matcher that the engine and the host's HostKeyList share.
// One KeyTables serves every buffer; the host rebinds keys in it through KeyTablesRef.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace korvan {

inline constexpr int kCommandSlots = 63;
// Each table lies in an area with spare room after its terminator, so that sequences can be
// rewritten or lengthened in place.
inline constexpr int kKeyTableBytes = 256;
// A delimiter set ends with "A" (never a delimiter) and leaves room for six more delimiters.
inline constexpr int kDelimiterSetBytes = 32;
inline constexpr uint8_t kDelimiterSetEnd = 'A';
// A one-byte entry holding this byte marks a slot that no key selects.
inline constexpr uint8_t kUnassignedKey = 0xFF;

// Packed table format: entries of one length byte n and n key bytes; a length byte 0 ends it.
struct KeyTables {
  std::array<uint8_t, kKeyTableBytes> control;
  std::array<uint8_t, kKeyTableBytes> special;
  std::array<uint8_t, kDelimiterSetBytes> standardDelimiters;
  std::array<uint8_t, kDelimiterSetBytes> spaceDelimiters;
  std::array<uint8_t, kCommandSlots> commandOfSlot;  // slot n selects command n
};

// The tables as the engine starts with them.
KeyTables DefaultKeyTables();

enum class KeyMatch : uint8_t { kNone, kPrefix, kFull };
struct KeyMatchResult {
  KeyMatch kind = KeyMatch::kNone;
  uint8_t slot = 0;
};

// Matches a typed sequence against a packed table: the first entry in table order that the
// sequence equals (full) or begins (prefix) decides. A typed byte after the first is compared
// as a control code (letters a-z and A-Z become 01h-1Ah) unless the entry's previous byte is 0,
// which keeps the scan code of an extended key unchanged.
KeyMatchResult MatchKeys(const uint8_t* table, std::span<const uint8_t> typed);

// The bytes of a slot's entry, or an empty span when the table has no such slot.
std::span<uint8_t> SlotKeys(std::span<uint8_t> table, int slot);

// Rewrites the last key byte of a slot's entry in place; false when there is no such slot.
bool RewriteLastKey(std::span<uint8_t> table, int slot, uint8_t key);

// Replaces a slot's sequence, moving the later entries within the table's spare room; false
// when the table has no such slot or no room.
bool SetSlotKeys(std::span<uint8_t> table, int slot, std::span<const uint8_t> keys);

// Control-table bytes that no key produces; the host queues them after its own dialogs.
inline constexpr uint8_t kQueuedReadBlock = 0xFA;   // slot 46, after Ctrl-K
inline constexpr uint8_t kQueuedWriteBlock = 0xFB;  // slot 47, after Ctrl-K
inline constexpr uint8_t kQueuedPrintBlock = 0xF3;  // slot 49, after Ctrl-K
inline constexpr uint8_t kQueuedFind = 0xF1;        // slot 59, after Ctrl-Q
inline constexpr uint8_t kQueuedReplace = 0xF0;     // slot 60, after Ctrl-Q
inline constexpr uint8_t kQueuedFindNext = 0xF2;    // slot 61, alone

// The rebinding this system's host makes: the six commands that need the host's dialogs run
// only from the bytes above.
void RebindForHostDialogs(KeyTables& tables);

// True when the byte is in the delimiter set (up to its closing "A").
bool IsDelimiter(const std::array<uint8_t, kDelimiterSetBytes>& set, uint8_t byte);

}  // namespace korvan
