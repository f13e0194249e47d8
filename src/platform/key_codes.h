// Keystroke words of the keys the program's dialogs and lists react to, as the keyboard service
// delivers them (grey keys in their 00h form).
#pragma once

#include "platform/keyboard_service.h"

namespace korvan {

inline constexpr KeyStroke kKeyEnter = 0x1C0D;
inline constexpr KeyStroke kKeyEsc = 0x011B;
inline constexpr KeyStroke kKeyBackspace = 0x0E08;
inline constexpr KeyStroke kKeyCtrlBackspace = 0x0E7F;
inline constexpr KeyStroke kKeyAltBackspace = 0x0E00;  // the editor's Undo
inline constexpr KeyStroke kKeyCtrlCaret = 0x071E;     // Ctrl-^ (Ctrl-6), the editor's Redo
inline constexpr KeyStroke kKeyCtrlBreak = 0x0000;
inline constexpr KeyStroke kKeyF1 = 0x3B00;
inline constexpr KeyStroke kKeyHome = 0x4700;
inline constexpr KeyStroke kKeyUp = 0x4800;
inline constexpr KeyStroke kKeyPgUp = 0x4900;
inline constexpr KeyStroke kKeyLeft = 0x4B00;
inline constexpr KeyStroke kKeyRight = 0x4D00;
inline constexpr KeyStroke kKeyEnd = 0x4F00;
inline constexpr KeyStroke kKeyDown = 0x5000;
inline constexpr KeyStroke kKeyPgDn = 0x5100;
inline constexpr KeyStroke kKeyIns = 0x5200;
inline constexpr KeyStroke kKeyDel = 0x5300;
inline constexpr KeyStroke kKeyCtrlLeft = 0x7300;
inline constexpr KeyStroke kKeyCtrlRight = 0x7400;
inline constexpr KeyStroke kKeyCtrlEnd = 0x7500;
inline constexpr KeyStroke kKeyCtrlHome = 0x7700;

// True for a key that gives no character: its word carries 0 in the low byte, or E0h with a scan
// code (a grey key). E0h with scan code 0 is a typed alpha.
inline constexpr bool IsExtendedKey(KeyStroke k) {
  return CharCode(k) == 0 || (CharCode(k) == 0xE0 && ScanCode(k) != 0);
}

}  // namespace korvan
