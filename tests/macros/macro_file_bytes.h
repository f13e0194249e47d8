// Macro file bytes built by hand from the format, for fixtures: the signature and entries.
#pragma once

#include <string>
#include <vector>

#include "platform/keyboard_service.h"

namespace korvan::testing {

inline const std::string kMacroSignature("\x87\x10\x00\x04", 4);

inline std::string LittleEndianWord(uint16_t w) {
  return {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
}

// One entry as the file holds it: key, count, keystrokes, FFFFh, name length, name.
inline std::string MacroEntry(KeyStroke key, const std::vector<KeyStroke>& keys,
                              const std::string& name) {
  std::string e = LittleEndianWord(key) + LittleEndianWord(static_cast<uint16_t>(keys.size()));
  for (KeyStroke k : keys) e += LittleEndianWord(k);
  return e + LittleEndianWord(0xFFFF) + static_cast<char>(name.size()) + name;
}

}  // namespace korvan::testing
