// Keys as a terminal names them (a character or a named key, with Shift, Alt and Ctrl) and the
// keystroke word a PC keyboard gives for each.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard_service.h"

namespace korvan {

// Key codes: Unicode characters for the keys that type one (Enter 13, Tab 9, Esc 27 and
// Backspace 127 included), and the kitty keyboard protocol's private-use numbers for the rest, so
// that every encoding the decoder reads lands in one code space.
namespace terminal_key {
inline constexpr uint32_t kTab = 9;
inline constexpr uint32_t kEnter = 13;
inline constexpr uint32_t kEsc = 27;
inline constexpr uint32_t kBackspace = 127;
inline constexpr uint32_t kIns = 57348;
inline constexpr uint32_t kDel = 57349;
inline constexpr uint32_t kLeft = 57350;
inline constexpr uint32_t kRight = 57351;
inline constexpr uint32_t kUp = 57352;
inline constexpr uint32_t kDown = 57353;
inline constexpr uint32_t kPgUp = 57354;
inline constexpr uint32_t kPgDn = 57355;
inline constexpr uint32_t kHome = 57356;
inline constexpr uint32_t kEnd = 57357;
inline constexpr uint32_t kCapsLock = 57358;
inline constexpr uint32_t kScrollLock = 57359;
inline constexpr uint32_t kNumLock = 57360;
inline constexpr uint32_t kPrintScreen = 57361;
inline constexpr uint32_t kF1 = 57364;  // F1..F12 follow in order
inline constexpr uint32_t kF12 = 57375;
inline constexpr uint32_t kKp0 = 57399;  // keypad 0..9 follow in order
inline constexpr uint32_t kKpDecimal = 57409;
inline constexpr uint32_t kKpDivide = 57410;
inline constexpr uint32_t kKpMultiply = 57411;
inline constexpr uint32_t kKpSubtract = 57412;
inline constexpr uint32_t kKpAdd = 57413;
inline constexpr uint32_t kKpEnter = 57414;
inline constexpr uint32_t kKpEqual = 57415;
inline constexpr uint32_t kKpLeft = 57417;  // the keypad's cursor keys, NumLock off
inline constexpr uint32_t kKpRight = 57418;
inline constexpr uint32_t kKpUp = 57419;
inline constexpr uint32_t kKpDown = 57420;
inline constexpr uint32_t kKpPgUp = 57421;
inline constexpr uint32_t kKpPgDn = 57422;
inline constexpr uint32_t kKpHome = 57423;
inline constexpr uint32_t kKpEnd = 57424;
inline constexpr uint32_t kKpIns = 57425;
inline constexpr uint32_t kKpDel = 57426;
inline constexpr uint32_t kKpBegin = 57427;           // keypad 5, NumLock off
inline constexpr uint32_t kFirstModifierKey = 57441;  // Shift, Ctrl, Alt, Super ... keys alone
inline constexpr uint32_t kLastModifierKey = 57454;
}  // namespace terminal_key

// Modifier bits as terminals encode them (the CSI parameter is 1 + these bits).
inline constexpr uint8_t kModShift = 1;
inline constexpr uint8_t kModAlt = 2;
inline constexpr uint8_t kModCtrl = 4;

// The word the PC keyboard gives for `key` with `mods`, or nothing where the PC has none (Ctrl-1,
// a character outside code page 437, a key it lacks). Alt outranks Ctrl, Ctrl outranks Shift;
// an upper-case letter or shifted symbol counts as its key with Shift. Characters 80h and up
// give their CP437 code with scan code 0.
std::optional<KeyStroke> PcKeyWord(uint32_t key, uint8_t mods) noexcept;

}  // namespace korvan
