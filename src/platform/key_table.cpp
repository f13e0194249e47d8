// The PC keyboard's keystroke words by key and shift state, as the extended keyboard service
// gives them, grey keys in their 00h form.
#include "platform/key_table.h"

#include <array>

#include "platform/cp437.h"

namespace korvan {
namespace {

// A key that types a character: the word is its scan code with the character; Ctrl and Alt have
// words of their own (0: the PC gives none).
struct CharKey {
  char normal, shifted;
  uint8_t scan;
  uint16_t ctrl, alt;
};

constexpr uint16_t CtrlLetter(uint8_t scan, char letter) {
  return static_cast<uint16_t>(scan << 8 | (letter - 'a' + 1));
}

#define KORVAN_LETTER(lower, upper, scan)                  \
  CharKey {                                                \
    lower, upper, scan, CtrlLetter(scan, lower), scan << 8 \
  }

constexpr std::array<CharKey, 48> kCharKeys = {{
    {'1', '!', 0x02, 0, 0x7800},      {'2', '@', 0x03, 0x0300, 0x7900},
    {'3', '#', 0x04, 0, 0x7A00},      {'4', '$', 0x05, 0, 0x7B00},
    {'5', '%', 0x06, 0, 0x7C00},      {'6', '^', 0x07, 0x071E, 0x7D00},
    {'7', '&', 0x08, 0, 0x7E00},      {'8', '*', 0x09, 0, 0x7F00},
    {'9', '(', 0x0A, 0, 0x8000},      {'0', ')', 0x0B, 0, 0x8100},
    {'-', '_', 0x0C, 0x0C1F, 0x8200}, {'=', '+', 0x0D, 0, 0x8300},
    {'[', '{', 0x1A, 0x1A1B, 0x1A00}, {']', '}', 0x1B, 0x1B1D, 0x1B00},
    {';', ':', 0x27, 0, 0x2700},      {'\'', '"', 0x28, 0, 0x2800},
    {'`', '~', 0x29, 0, 0x2900},      {'\\', '|', 0x2B, 0x2B1C, 0x2B00},
    {',', '<', 0x33, 0, 0x3300},      {'.', '>', 0x34, 0, 0x3400},
    {'/', '?', 0x35, 0, 0x3500},      {' ', ' ', 0x39, 0x3920, 0x3920},
    KORVAN_LETTER('a', 'A', 0x1E),    KORVAN_LETTER('b', 'B', 0x30),
    KORVAN_LETTER('c', 'C', 0x2E),    KORVAN_LETTER('d', 'D', 0x20),
    KORVAN_LETTER('e', 'E', 0x12),    KORVAN_LETTER('f', 'F', 0x21),
    KORVAN_LETTER('g', 'G', 0x22),    KORVAN_LETTER('h', 'H', 0x23),
    KORVAN_LETTER('i', 'I', 0x17),    KORVAN_LETTER('j', 'J', 0x24),
    KORVAN_LETTER('k', 'K', 0x25),    KORVAN_LETTER('l', 'L', 0x26),
    KORVAN_LETTER('m', 'M', 0x32),    KORVAN_LETTER('n', 'N', 0x31),
    KORVAN_LETTER('o', 'O', 0x18),    KORVAN_LETTER('p', 'P', 0x19),
    KORVAN_LETTER('q', 'Q', 0x10),    KORVAN_LETTER('r', 'R', 0x13),
    KORVAN_LETTER('s', 'S', 0x1F),    KORVAN_LETTER('t', 'T', 0x14),
    KORVAN_LETTER('u', 'U', 0x16),    KORVAN_LETTER('v', 'V', 0x2F),
    KORVAN_LETTER('w', 'W', 0x11),    KORVAN_LETTER('x', 'X', 0x2D),
    KORVAN_LETTER('y', 'Y', 0x15),    KORVAN_LETTER('z', 'Z', 0x2C),
}};

#undef KORVAN_LETTER

// A key without a character of its own, or with a fixed word: one word per shift state (0: none).
struct NamedKey {
  uint32_t key;
  uint16_t normal, shift, ctrl, alt;
};

namespace kc = terminal_key;

constexpr std::array<NamedKey, 55> kNamedKeys = {{
    {kc::kEsc, 0x011B, 0x011B, 0x011B, 0x0100},
    {kc::kBackspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {kc::kTab, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {kc::kEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {kc::kF1 + 0, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {kc::kF1 + 1, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {kc::kF1 + 2, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {kc::kF1 + 3, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {kc::kF1 + 4, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {kc::kF1 + 5, 0x4000, 0x5900, 0x6300, 0x6D00},
    {kc::kF1 + 6, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {kc::kF1 + 7, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {kc::kF1 + 8, 0x4300, 0x5C00, 0x6600, 0x7000},
    {kc::kF1 + 9, 0x4400, 0x5D00, 0x6700, 0x7100},
    {kc::kF1 + 10, 0x8500, 0x8700, 0x8900, 0x8B00},
    {kc::kF1 + 11, 0x8600, 0x8800, 0x8A00, 0x8C00},
    // Grey cursor and editing keys, in the 00h form.
    {kc::kHome, 0x4700, 0x4700, 0x7700, 0x9700},
    {kc::kUp, 0x4800, 0x4800, 0x8D00, 0x9800},
    {kc::kPgUp, 0x4900, 0x4900, 0x8400, 0x9900},
    {kc::kLeft, 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {kc::kRight, 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {kc::kEnd, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {kc::kDown, 0x5000, 0x5000, 0x9100, 0xA000},
    {kc::kPgDn, 0x5100, 0x5100, 0x7600, 0xA100},
    {kc::kIns, 0x5200, 0x5200, 0x9200, 0xA200},
    {kc::kDel, 0x5300, 0x5300, 0x9300, 0xA300},
    // Keypad with NumLock off: cursor words, Shift gives the digit; Alt is the PC's numeric entry,
    // which gives no word by itself.
    {kc::kKpHome, 0x4700, 0x4737, 0x7700, 0},
    {kc::kKpUp, 0x4800, 0x4838, 0x8D00, 0},
    {kc::kKpPgUp, 0x4900, 0x4939, 0x8400, 0},
    {kc::kKpLeft, 0x4B00, 0x4B34, 0x7300, 0},
    {kc::kKpBegin, 0x4C00, 0x4C35, 0x8F00, 0},
    {kc::kKpRight, 0x4D00, 0x4D36, 0x7400, 0},
    {kc::kKpEnd, 0x4F00, 0x4F31, 0x7500, 0},
    {kc::kKpDown, 0x5000, 0x5032, 0x9100, 0},
    {kc::kKpPgDn, 0x5100, 0x5133, 0x7600, 0},
    {kc::kKpIns, 0x5200, 0x5230, 0x9200, 0},
    {kc::kKpDel, 0x5300, 0x532E, 0x9300, 0},
    // Keypad with NumLock on: digits, Shift gives the cursor word.
    {kc::kKp0 + 0, 0x5230, 0x5200, 0x9200, 0},
    {kc::kKp0 + 1, 0x4F31, 0x4F00, 0x7500, 0},
    {kc::kKp0 + 2, 0x5032, 0x5000, 0x9100, 0},
    {kc::kKp0 + 3, 0x5133, 0x5100, 0x7600, 0},
    {kc::kKp0 + 4, 0x4B34, 0x4B00, 0x7300, 0},
    {kc::kKp0 + 5, 0x4C35, 0x4C00, 0x8F00, 0},
    {kc::kKp0 + 6, 0x4D36, 0x4D00, 0x7400, 0},
    {kc::kKp0 + 7, 0x4737, 0x4700, 0x7700, 0},
    {kc::kKp0 + 8, 0x4838, 0x4800, 0x8D00, 0},
    {kc::kKp0 + 9, 0x4939, 0x4900, 0x8400, 0},
    {kc::kKpDecimal, 0x532E, 0x5300, 0x9300, 0},
    {kc::kKpMultiply, 0x372A, 0x372A, 0x9600, 0x3700},
    {kc::kKpSubtract, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {kc::kKpAdd, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    // The keypad's slash and Enter give the main keys' words.
    {kc::kKpDivide, 0x352F, 0x352F, 0x9500, 0xA400},
    {kc::kKpEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
    {kc::kKpEqual, 0x0D3D, 0x0D2B, 0, 0x8300},
    {kc::kPrintScreen, 0, 0, 0x7200, 0},
}};

std::optional<KeyStroke> Word(uint16_t word) {
  if (word == 0) return std::nullopt;
  return word;
}

}  // namespace

std::optional<KeyStroke> PcKeyWord(uint32_t key, uint8_t mods) noexcept {
  if (key >= 0x20 && key <= 0x7E) {
    for (const CharKey& k : kCharKeys) {
      bool shifted = key == static_cast<uint32_t>(k.shifted) && k.shifted != k.normal;
      if (key != static_cast<uint32_t>(k.normal) && !shifted) continue;
      if (shifted) mods |= kModShift;
      if (mods & kModAlt) return Word(k.alt);
      if (mods & kModCtrl) return Word(k.ctrl);
      char c = (mods & kModShift) ? k.shifted : k.normal;
      return static_cast<KeyStroke>(k.scan << 8 | static_cast<uint8_t>(c));
    }
    return std::nullopt;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (k.key != key) continue;
    if (mods & kModAlt) return Word(k.alt);
    if (mods & kModCtrl) return Word(k.ctrl);
    if (mods & kModShift) return Word(k.shift);
    return Word(k.normal);
  }
  // A character beyond ASCII: its code page 437 code, where it has one, with no scan code.
  if (key >= 0x80 && key < 0xE000 && (mods & (kModAlt | kModCtrl)) == 0) {
    auto code = UnicodeToCp437(key);
    if (code && *code >= 0x80) return static_cast<KeyStroke>(*code);
  }
  return std::nullopt;
}

}  // namespace korvan
