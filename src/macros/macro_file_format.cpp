// Macro file bytes to table entries and back.
#include "macros/macro_file_format.h"

#include <string_view>

namespace korvan {
namespace {

// Converts between macro table entries and file bytes, with words low byte first. The signature is
// checked apart from the entries, so AddMacroEntries expects a span that begins after it. The
// writer takes count, keystrokes and end marker together from KeystrokeList and adds the key
// before them and the name after.
uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void PutWord(std::vector<uint8_t>& bytes, uint16_t w) {
  bytes.push_back(static_cast<uint8_t>(w & 0xFF));
  bytes.push_back(static_cast<uint8_t>(w >> 8));
}

}  // namespace

bool HasMacroSignature(std::span<const uint8_t> file) {
  return file.size() >= kMacroSignatureBytes && Word(file, 0) == kMacroSignatureFirst &&
         Word(file, 2) == kMacroSignatureSecond;
}

bool AddMacroEntries(std::span<const uint8_t> entries, MacroTable& table) {
  size_t at = 0;
  while (at < entries.size()) {
    // Key and count, the keystrokes with the end marker (not checked), the name length.
    if (entries.size() - at < 4) return false;
    KeyStroke key = Word(entries, at);
    size_t count = Word(entries, at + 2);
    if (count > kMaxMacroKeys) return false;
    // Skips key and count (4 bytes), the keystrokes and the end marker (2 bytes): two keystrokes
    // from offset 0 put the name length at byte 10.
    size_t nameAt = at + 4 + 2 * count + 2;
    if (entries.size() < nameAt + 1) return false;
    size_t nameLength = entries[nameAt];
    if (entries.size() - (nameAt + 1) < nameLength) return false;
    KeystrokeList keys;
    for (size_t i = 0; i < count; ++i) keys.Append(Word(entries, at + 4 + 2 * i));
    std::string_view name(reinterpret_cast<const char*>(entries.data() + nameAt + 1), nameLength);
    // A key that occurs twice in the file keeps its later macro, because AddMacro reuses the slot.
    if (table.AddMacro(key, keys, name) != AddMacroResult::kStored) return false;
    at = nameAt + 1 + nameLength;
  }
  return true;
}

std::vector<uint8_t> MacroFileBytes(const MacroTable& table) {
  std::vector<uint8_t> bytes;
  PutWord(bytes, kMacroSignatureFirst);
  PutWord(bytes, kMacroSignatureSecond);
  for (int slot = 1; slot <= kMacroSlots; ++slot) {
    // Skipped, not the end: DeleteMacro alone can leave a free slot between occupied ones.
    if (table.Key(slot) == kNoKey) continue;
    PutWord(bytes, table.Key(slot));
    std::vector<uint8_t> list = table.Keys(slot).Bytes();
    bytes.insert(bytes.end(), list.begin(), list.end());
    std::string name = table.Name(slot);
    bytes.push_back(static_cast<uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  return bytes;
}

}  // namespace korvan
