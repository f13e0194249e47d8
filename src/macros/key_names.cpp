// Keystroke names: the scan-code names of extended keys, the fixed names of the editing
// characters, the caret forms of the other control characters, and the widths of them all.
#include "macros/key_names.h"

#include <array>
#include <string_view>

namespace korvan {
namespace {

// Turns a keystroke into the text shown for it and into the width of that text. The character byte
// decides first: 0 and E0h hand over to the scan-code table, some characters have fixed names, the
// other control characters below 32 take a caret form, and the rest stand for themselves.
// KeyNameWidth answers from tables filled once through the same naming code, so text and width
// agree.
constexpr int kNamedScanCodes = 166;

// Indexed directly by scan code, so an entry's position is its meaning: "F1" must stay at index
// 59. A "?" holds the place of a code without a name.
constexpr std::array<std::string_view, kNamedScanCodes> kScanCodeNames = {
    "^Break",  "AltEsc",  "?",       "^@",      "?",         "?",        "?",       "?",
    "?",       "?",       "?",       "?",       "?",         "?",        "AltBksp", "ShTab",
    "AltQ",    "AltW",    "AltE",    "AltR",    "AltT",      "AltY",     "AltU",    "AltI",
    "AltO",    "AltP",    "Alt[",    "Alt]",    "AltEnter",  "Ctrl",     "AltA",    "AltS",
    "AltD",    "AltF",    "AltG",    "AltH",    "AltJ",      "AltK",     "AltL",    "Alt;",
    "Alt'",    "Alt`",    "LShift",  "Alt\\",   "AltZ",      "AltX",     "AltC",    "AltV",
    "AltB",    "AltN",    "AltM",    "Alt,",    "Alt.",      "Alt/",     "RShift",  "PrtSc",
    "Alt",     "Space",   "CapLock", "F1",      "F2",        "F3",       "F4",      "F5",
    "F6",      "F7",      "F8",      "F9",      "F10",       "NumLock",  "ScrLock", "Home",
    "Up",      "PgUp",    "Minus",   "Left",    "Center",    "Right",    "Plus",    "End",
    "Down",    "PgDn",    "Ins",     "Del",     "ShF1",      "ShF2",     "ShF3",    "ShF4",
    "ShF5",    "ShF6",    "ShF7",    "ShF8",    "ShF9",      "ShF10",    "^F1",     "^F2",
    "^F3",     "^F4",     "^F5",     "^F6",     "^F7",       "^F8",      "^F9",     "^F10",
    "AltF1",   "AltF2",   "AltF3",   "AltF4",   "AltF5",     "AltF6",    "AltF7",   "AltF8",
    "AltF9",   "AltF10",  "^PrtSc",  "^Left",   "^Right",    "^End",     "^PgDn",   "^Home",
    "Alt1",    "Alt2",    "Alt3",    "Alt4",    "Alt5",      "Alt6",     "Alt7",    "Alt8",
    "Alt9",    "Alt0",    "Alt-",    "Alt=",    "^PgUp",     "F11",      "F12",     "ShF11",
    "ShF12",   "^F11",    "^F12",    "AltF11",  "AltF12",    "^Up",      "^Minus",  "^Center",
    "^Plus",   "^Down",   "^Ins",    "^Del",    "^Tab",      "?",        "?",       "AltHome",
    "AltUp",   "AltPgUp", "?",       "AltLeft", "AltCenter", "AltRight", "?",       "AltEnd",
    "AltDown", "AltPgDn", "AltIns",  "AltDel",  "?",         "AltTab",
};

std::string_view ScanCodeName(uint8_t scan) {
  // Codes from 166 up are past the table's end and also give "?", so every byte value can be
  // looked up.
  return scan < kNamedScanCodes ? kScanCodeNames[scan] : "?";
}

}  // namespace

KeyNameText KeyName(KeyStroke key) {
  uint8_t ch = CharCode(key);
  switch (ch) {
    case 0:
    case 0xE0:
      return {"<" + std::string(ScanCodeName(ScanCode(key))) + ">", true};
    case 8:
      return {"<BkSp>", true};
    case 9:
      return {"<Tab>", true};
    case 13:
      return {"<Enter>", true};
    case 27:
      return {"<Esc>", true};
    case 127:
      return {"<^BkSp>", true};
    case 255:
      return {"<#255>", true};
    default:
      // Adding 64 turns a control code into its letter: 1 becomes 'A' and gives "<^A>".
      if (ch < 32) return {std::string("<^") + static_cast<char>(ch + 64) + ">", true};
      return {std::string(1, static_cast<char>(ch)), false};
  }
}

int KeyNameWidth(KeyStroke key) {
  // The widths by character code and by scan code, made once from the names themselves.
  static const auto kWidths = [] {
    struct Widths {
      std::array<uint8_t, 256> byChar{}, byScan{};
    } w;
    // Character 0 is left out because its width comes from byScan. The scan code 1 used here
    // affects just the entry for E0h, which is not read either.
    for (int ch = 1; ch < 256; ++ch) {
      w.byChar[static_cast<size_t>(ch)] =
          static_cast<uint8_t>(KeyName(static_cast<KeyStroke>(0x0100 | ch)).text.size());
    }
    for (int sc = 0; sc < 256; ++sc) {
      // The two extra columns are the angle brackets KeyName puts around the name: "F1" takes 4.
      w.byScan[static_cast<size_t>(sc)] =
          static_cast<uint8_t>(ScanCodeName(static_cast<uint8_t>(sc)).size() + 2);
    }
    return w;
  }();
  uint8_t ch = CharCode(key);
  // This test must match the first cases of KeyName, or widths would differ from the names drawn.
  if (ch == 0 || ch == 0xE0) return kWidths.byScan[ScanCode(key)];
  return kWidths.byChar[ch];
}

}  // namespace korvan
