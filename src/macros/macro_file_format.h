// The bytes of a macro file: the signature 87h 10h 00h 04h, then one entry per macro (key,
// KeystrokeList, name length, name), little-endian and without padding.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "macros/macro_table.h"

namespace korvan {

inline constexpr uint16_t kMacroSignatureFirst = 0x1087;
inline constexpr uint16_t kMacroSignatureSecond = 0x0400;
inline constexpr size_t kMacroSignatureBytes = 4;

bool HasMacroSignature(std::span<const uint8_t> file);

// Adds the entries that follow the signature to the table, in order. False at the first entry
// that is cut short, counts more than 255 keystrokes, or cannot be stored (no keystrokes, the
// table full, no memory); the entries before it stay in the table.
bool AddMacroEntries(std::span<const uint8_t> entries, MacroTable& table);

// The whole file for the table: the signature and the occupied slots in slot order.
std::vector<uint8_t> MacroFileBytes(const MacroTable& table);

}  // namespace korvan
