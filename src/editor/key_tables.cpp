// The default key tables of the engine and the packed-table operations.
#include "editor/key_tables.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace korvan {
namespace {

using Keys = std::initializer_list<uint8_t>;
constexpr uint8_t kX = kUnassignedKey;

// Slot by slot: control-table keys, special-table keys.
struct SlotKeysPair {
  Keys control;
  Keys special;
};

const SlotKeysPair kDefaultSlots[kCommandSlots] = {
    {{0x0D}, {0x0D}},              // 0 New line
    {{0x13}, {0x00, 0x4B}},        // 1 Character left
    {{0x04}, {0x00, 0x4D}},        // 2 Character right
    {{0x01}, {0x00, 0x73}},        // 3 Word left
    {{0x06}, {0x00, 0x74}},        // 4 Word right
    {{0x05}, {0x00, 0x48}},        // 5 Line up
    {{0x18}, {0x00, 0x50}},        // 6 Line down
    {{0x17}, {kX}},                // 7 Scroll up
    {{0x1A}, {kX}},                // 8 Scroll down
    {{0x12}, {0x00, 0x49}},        // 9 Page up
    {{0x03}, {0x00, 0x51}},        // 10 Page down
    {{0x11, 0x13}, {0x00, 0x47}},  // 11 Beginning of line
    {{0x11, 0x04}, {0x00, 0x4F}},  // 12 End of line
    {{0x11, 0x05}, {0x00, 0x77}},  // 13 Top of screen
    {{0x11, 0x18}, {0x00, 0x75}},  // 14 Bottom of screen
    {{0x11, 0x12}, {0x00, 0x84}},  // 15 Top of file
    {{0x11, 0x03}, {0x00, 0x76}},  // 16 Bottom of file
    {{kX}, {kX}},                  // 17
    {{kX}, {kX}},                  // 18
    {{kX}, {0x00, 0x12}},          // 19 previous error position
    {{kX}, {0x00, 0x2D}},          // 20 next error position
    {{0x11, 0x02}, {kX}},          // 21 Goto beginning of block
    {{0x11, 0x0B}, {kX}},          // 22 Goto end of block
    {{0x11, 0x10}, {kX}},          // 23 Previous position
    {{0x11, 0x30}, {kX}},          // 24 go to place marker 0
    {{0x11, 0x31}, {kX}},          // 25
    {{0x11, 0x32}, {kX}},          // 26
    {{0x11, 0x33}, {kX}},          // 27
    {{0x16}, {0x00, 0x52}},        // 28 Toggle insert/overwrite
    {{0x0E}, {kX}},                // 29 Insert line
    {{0x19}, {kX}},                // 30 Delete line
    {{0x11, 0x19}, {kX}},          // 31 Delete to end of line
    {{0x14}, {kX}},                // 32 Delete word right
    {{0x07}, {0x00, 0x53}},        // 33 Delete character
    {{0x7F}, {0x08}},              // 34 Delete left character
    {{0x0B, 0x02}, {0x00, 0x41}},  // 35 Mark beginning of block
    {{0x0B, 0x0B}, {0x00, 0x42}},  // 36 Mark end of block
    {{0x0B, 0x14}, {kX}},          // 37 Mark current word
    {{0x0B, 0x08}, {kX}},          // 38 Toggle block display
    {{0x0B, 0x30}, {kX}},          // 39 set place marker 0
    {{0x0B, 0x31}, {kX}},          // 40
    {{0x0B, 0x32}, {kX}},          // 41
    {{0x0B, 0x33}, {kX}},          // 42
    {{0x0B, 0x03}, {kX}},          // 43 Copy block from within window
    {{0x0B, 0x16}, {kX}},          // 44 Move block from within window
    {{0x0B, 0x19}, {kX}},          // 45 Delete block
    {{0x0B, 0x12}, {kX}},          // 46 read block from file
    {{0x0B, 0x17}, {kX}},          // 47 Write block to file
    {{kX}, {kX}},                  // 48
    {{0x0B, 0x10}, {kX}},          // 49 Print marked block
    {{0x0B, 0x04}, {kX}},          // 50 done
    {{0x09}, {kX}},                // 51 Tab
    {{0x11, 0x09}, {kX}},          // 52 Toggle autoindent
    {{0x0F, 0x14}, {kX}},          // 53 Toggle fixed tabs
    {{kX}, {0x00, 0x0E}},          // 54 Undo (Alt-Backspace)
    {{0x1E}, {kX}},                // 55 Redo (Ctrl-^)
    {{kX}, {kX}},                  // 56
    {{kX}, {kX}},                  // 57
    {{0x11, 0x0C}, {kX}},          // 58 Undo line changes
    {{0x11, 0x06}, {kX}},          // 59 Find text
    {{0x11, 0x01}, {kX}},          // 60 Replace text
    {{0x0C}, {kX}},                // 61 Find next occurrence
    {{0x10}, {kX}},                // 62 Insert control char
};

constexpr char kStandardDelimiters[] = "<>,[].*+-/$:=(){}^#\\';";

void Pack(std::array<uint8_t, kKeyTableBytes>& table, bool special) {
  table.fill(0);
  size_t at = 0;
  for (const SlotKeysPair& slot : kDefaultSlots) {
    Keys keys = special ? slot.special : slot.control;
    table[at++] = static_cast<uint8_t>(keys.size());
    for (uint8_t key : keys) table[at++] = key;
  }
  table[at] = 0;
}

uint8_t AsControlCode(uint8_t key) {
  if (key >= 'a' && key <= 'z') return static_cast<uint8_t>(key - 'a' + 1);
  if (key >= 'A' && key <= 'Z') return static_cast<uint8_t>(key - 'A' + 1);
  return key;
}

// Offset of a slot's length byte, or -1.
int SlotOffset(std::span<const uint8_t> table, int slot) {
  size_t at = 0;
  for (int n = 0; at < table.size() && table[at] != 0; ++n) {
    if (n == slot) return static_cast<int>(at);
    at += 1 + table[at];
  }
  return -1;
}

// Offset of the table's terminating length byte.
size_t TerminatorOffset(std::span<const uint8_t> table) {
  size_t at = 0;
  while (at < table.size() && table[at] != 0) at += 1 + table[at];
  return at;
}

}  // namespace

KeyTables DefaultKeyTables() {
  KeyTables tables{};
  Pack(tables.control, false);
  Pack(tables.special, true);
  tables.standardDelimiters.fill(0);
  size_t n = std::strlen(kStandardDelimiters);
  std::memcpy(tables.standardDelimiters.data(), kStandardDelimiters, n);
  tables.standardDelimiters[n++] = '\t';
  tables.standardDelimiters[n++] = ' ';
  tables.standardDelimiters[n++] = 0;
  tables.standardDelimiters[n] = kDelimiterSetEnd;
  tables.spaceDelimiters.fill(0);
  tables.spaceDelimiters[0] = ' ';
  tables.spaceDelimiters[1] = 0;
  tables.spaceDelimiters[2] = kDelimiterSetEnd;
  for (int slot = 0; slot < kCommandSlots; ++slot) {
    tables.commandOfSlot[slot] = static_cast<uint8_t>(slot);
  }
  return tables;
}

KeyMatchResult MatchKeys(const uint8_t* table, std::span<const uint8_t> typed) {
  const uint8_t* entry = table;
  for (int slot = 0; *entry != 0; ++slot, entry += 1 + *entry) {
    size_t length = *entry;
    const uint8_t* keys = entry + 1;
    if (typed.size() > length) continue;
    bool same = true;
    for (size_t i = 0; i < typed.size() && same; ++i) {
      uint8_t key = typed[i];
      if (i > 0 && keys[i - 1] != 0) key = AsControlCode(key);
      same = key == keys[i];
    }
    if (!same) continue;
    return {typed.size() == length ? KeyMatch::kFull : KeyMatch::kPrefix,
            static_cast<uint8_t>(slot)};
  }
  return {};
}

std::span<uint8_t> SlotKeys(std::span<uint8_t> table, int slot) {
  int at = SlotOffset(table, slot);
  if (at < 0) return {};
  return table.subspan(at + 1, table[at]);
}

bool RewriteLastKey(std::span<uint8_t> table, int slot, uint8_t key) {
  std::span<uint8_t> keys = SlotKeys(table, slot);
  if (keys.empty()) return false;
  keys.back() = key;
  return true;
}

bool SetSlotKeys(std::span<uint8_t> table, int slot, std::span<const uint8_t> keys) {
  int at = SlotOffset(table, slot);
  if (at < 0 || keys.empty() || keys.size() > 254) return false;
  size_t end = TerminatorOffset(table);
  size_t oldLength = table[at];
  size_t grown = end + 1 + keys.size() - oldLength;
  if (grown > table.size()) return false;
  size_t tail = static_cast<size_t>(at) + 1 + oldLength;
  std::vector<uint8_t> rest(table.begin() + tail, table.begin() + end + 1);
  table[at] = static_cast<uint8_t>(keys.size());
  std::copy(keys.begin(), keys.end(), table.begin() + at + 1);
  std::copy(rest.begin(), rest.end(), table.begin() + at + 1 + keys.size());
  return true;
}

void RebindForHostDialogs(KeyTables& tables) {
  RewriteLastKey(tables.control, 46, kQueuedReadBlock);
  RewriteLastKey(tables.control, 47, kQueuedWriteBlock);
  RewriteLastKey(tables.control, 49, kQueuedPrintBlock);
  RewriteLastKey(tables.control, 59, kQueuedFind);
  RewriteLastKey(tables.control, 60, kQueuedReplace);
  RewriteLastKey(tables.control, 61, kQueuedFindNext);
}

bool IsDelimiter(const std::array<uint8_t, kDelimiterSetBytes>& set, uint8_t byte) {
  for (uint8_t d : set) {
    if (d == kDelimiterSetEnd) return false;
    if (d == byte) return true;
  }
  return false;
}

}  // namespace korvan
