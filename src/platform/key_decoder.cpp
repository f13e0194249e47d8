// The input parsers: each one accepts a whole sequence (and emits its key), ignores a whole
// sequence it does not use, or asks for more bytes; a byte that cannot continue a sequence ends
// it there and is parsed again on its own.
#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "platform/key_table.h"

namespace korvan {

namespace kc = terminal_key;

namespace {

constexpr char kEscByte = 0x1B;
// CSI 200~ starts a bracketed paste, this ends it.
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr uint32_t kPasteStart = 200;
// Longest sequence kept whole; a longer one is consumed to its end and dropped.
constexpr size_t kMaxSequence = 128;
// Modifier bits beyond Shift, Alt and Ctrl in the CSI modifier parameter.
constexpr uint32_t kModMeta = 32;
constexpr uint32_t kModCapsLock = 64;
constexpr uint32_t kModNumLock = 128;

struct KeyMods {
  uint32_t key;
  uint8_t mods;
};

// Control bytes as keys, by byte value 00h-1Fh (08h may be Backspace instead, see Options).
constexpr std::array<KeyMods, 32> kControlBytes = {{
    {'2', kModCtrl},         // 00h Ctrl-2 (Ctrl-@)
    {'a', kModCtrl},         // 01h-1Ah Ctrl-A..Ctrl-Z
    {'b', kModCtrl},         //
    {'c', kModCtrl},         //
    {'d', kModCtrl},         //
    {'e', kModCtrl},         //
    {'f', kModCtrl},         //
    {'g', kModCtrl},         //
    {'h', kModCtrl},         // 08h Ctrl-H, or Backspace where the terminal erases with ^H
    {kc::kTab, 0},           // 09h Tab
    {kc::kEnter, kModCtrl},  // 0Ah Ctrl-Enter (Ctrl-J in legacy terminals)
    {'k', kModCtrl},         //
    {'l', kModCtrl},         //
    {kc::kEnter, 0},         // 0Dh Enter
    {'n', kModCtrl},         //
    {'o', kModCtrl},         //
    {'p', kModCtrl},         //
    {'q', kModCtrl},         //
    {'r', kModCtrl},         //
    {'s', kModCtrl},         //
    {'t', kModCtrl},         //
    {'u', kModCtrl},         //
    {'v', kModCtrl},         //
    {'w', kModCtrl},         //
    {'x', kModCtrl},         //
    {'y', kModCtrl},         //
    {'z', kModCtrl},         //
    {kc::kEsc, 0},           // 1Bh Esc (when not starting a sequence)
    {'\\', kModCtrl},        // 1Ch Ctrl-Backslash
    {']', kModCtrl},         // 1Dh Ctrl-]
    {'6', kModCtrl},         // 1Eh Ctrl-6 (Ctrl-^)
    {'-', kModCtrl},         // 1Fh Ctrl-minus (Ctrl-_)
}};

struct FinalKey {
  char final;
  uint32_t key;
};

// CSI [1;mods] final and SS3 final.
constexpr std::array<FinalKey, 11> kCursorFinals = {{
    {'A', kc::kUp},       // CSI A / SS3 A  Up
    {'B', kc::kDown},     // CSI B / SS3 B  Down
    {'C', kc::kRight},    // CSI C / SS3 C  Right
    {'D', kc::kLeft},     // CSI D / SS3 D  Left
    {'H', kc::kHome},     // CSI H / SS3 H  Home
    {'F', kc::kEnd},      // CSI F / SS3 F  End
    {'E', kc::kKpBegin},  // CSI E / SS3 E  keypad 5 with NumLock off
    {'P', kc::kF1},       // CSI 1;m P / SS3 P  F1
    {'Q', kc::kF1 + 1},   // F2
    {'R', kc::kF1 + 2},   // F3 (never ask for the cursor position: its report looks the same)
    {'S', kc::kF1 + 3},   // F4
}};

// SS3 finals of the keypad in application mode.
constexpr std::array<FinalKey, 17> kKeypadFinals = {{
    {'M', kc::kKpEnter},     // SS3 M  keypad Enter
    {'X', kc::kKpEqual},     // SS3 X  keypad =
    {'j', kc::kKpMultiply},  // SS3 j  keypad *
    {'k', kc::kKpAdd},       // SS3 k  keypad +
    {'m', kc::kKpSubtract},  // SS3 m  keypad -
    {'n', kc::kKpDecimal},   // SS3 n  keypad .
    {'o', kc::kKpDivide},    // SS3 o  keypad /
    {'p', kc::kKp0 + 0},     // SS3 p..y  keypad 0..9
    {'q', kc::kKp0 + 1},
    {'r', kc::kKp0 + 2},
    {'s', kc::kKp0 + 3},
    {'t', kc::kKp0 + 4},
    {'u', kc::kKp0 + 5},
    {'v', kc::kKp0 + 6},
    {'w', kc::kKp0 + 7},
    {'x', kc::kKp0 + 8},
    {'y', kc::kKp0 + 9},
}};

struct TildeKey {
  uint16_t number;
  uint32_t key;
};

// CSI n [;mods] ~
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, kc::kHome},      // CSI 1~ Home (tmux, the Linux console)
    {2, kc::kIns},       // CSI 2~ Insert
    {3, kc::kDel},       // CSI 3~ Delete
    {4, kc::kEnd},       // CSI 4~ End
    {5, kc::kPgUp},      // CSI 5~ Page Up
    {6, kc::kPgDn},      // CSI 6~ Page Down
    {7, kc::kHome},      // CSI 7~ Home (rxvt)
    {8, kc::kEnd},       // CSI 8~ End (rxvt)
    {11, kc::kF1},       // CSI 11~..15~ F1..F5
    {12, kc::kF1 + 1},   //
    {13, kc::kF1 + 2},   //
    {14, kc::kF1 + 3},   //
    {15, kc::kF1 + 4},   //
    {17, kc::kF1 + 5},   // CSI 17~..21~ F6..F10
    {18, kc::kF1 + 6},   //
    {19, kc::kF1 + 7},   //
    {20, kc::kF1 + 8},   //
    {21, kc::kF1 + 9},   //
    {23, kc::kF1 + 10},  // CSI 23~ F11
    {24, kc::kF1 + 11},  // CSI 24~ F12
}};

template <typename Table, typename Match>
std::optional<uint32_t> Find(const Table& table, Match match) {
  for (const auto& row : table) {
    if (match(row)) return row.key;
  }
  return std::nullopt;
}

// Shift, Alt and Ctrl from a CSI modifier parameter (1 + bits); Meta counts as Alt.
uint8_t PcMods(uint32_t param) {
  uint32_t bits = param > 0 ? param - 1 : 0;
  auto mods = static_cast<uint8_t>(bits & (kModShift | kModAlt | kModCtrl));
  if (bits & kModMeta) mods |= kModAlt;
  return mods;
}

uint16_t LockFlags(uint32_t param) {
  uint32_t bits = param > 0 ? param - 1 : 0;
  uint16_t flags = 0;
  if (bits & kModCapsLock) flags |= kCapsLockFlag;
  if (bits & kModNumLock) flags |= kNumLockFlag;
  return flags;
}

}  // namespace

// A parsed control sequence: ESC [ prefix? params (with ':' sub-parameters) intermediate? final.
struct KeyDecoder::Csi {
  static constexpr size_t kParams = 8, kSubs = 4;
  char prefix = 0, intermediate = 0, final = 0;
  bool overflow = false;
  size_t count = 0;
  std::array<std::array<uint32_t, kSubs>, kParams> value{};
  std::array<std::array<bool, kSubs>, kParams> present{};
  std::array<size_t, kParams> subs{};

  uint32_t Get(size_t param, size_t sub, uint32_t fallback) const {
    if (param >= count || sub > subs[param] || !present[param][sub]) return fallback;
    return value[param][sub];
  }
  bool Has(size_t param, size_t sub) const {
    return param < count && sub <= subs[param] && present[param][sub];
  }
};

void KeyDecoder::Feed(std::string_view bytes, std::vector<KeyEvent>& out) {
  pending_.append(bytes);
  Run(false, out);
}

void KeyDecoder::Flush(std::vector<KeyEvent>& out) {
  Run(true, out);
  pending_.clear();
  droppedBytes_ = 0;
  inPaste_ = false;
}

void KeyDecoder::Run(bool flushing, std::vector<KeyEvent>& out) {
  size_t pos = 0;
  while (pos < pending_.size()) {
    const size_t from = out.size();
    Result r = ParseOne(std::string_view(pending_).substr(pos), flushing, out);
    if (r.status == Status::kNeedMore) break;
    if (pos < droppedBytes_) {
      auto isKey = [](const KeyEvent& e) { return e.kind == KeyEvent::Kind::kKey; };
      out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), isKey),
                out.end());
    }
    pos += r.length;
  }
  pending_.erase(0, pos);
  droppedBytes_ = droppedBytes_ > pos ? droppedBytes_ - pos : 0;
}

KeyDecoder::Result KeyDecoder::ParseOne(std::string_view s, bool flushing,
                                        std::vector<KeyEvent>& out) {
  if (inPaste_) return ParsePasted(s, flushing, out);
  auto b = static_cast<uint8_t>(s[0]);
  if (b == kEscByte) return ParseEscape(s, flushing, out);
  if (b >= 0x80) return ParseUtf8(s, flushing, out);
  if (b < 0x20 || b == 0x7F) {
    EmitControl(b, 0, out);
  } else {
    EmitKey(b, 0, out);
  }
  return {Status::kAccept, 1};
}

KeyDecoder::Result KeyDecoder::ParseEscape(std::string_view s, bool flushing,
                                           std::vector<KeyEvent>& out) {
  if (s.size() == 1) {
    if (!flushing) return {Status::kNeedMore, 0};
    EmitKey(kc::kEsc, 0, out);
    return {Status::kAccept, 1};
  }
  auto next = static_cast<uint8_t>(s[1]);
  if (next == '[') return ParseCsi(s, flushing, out);
  if (next == 'O') return ParseSs3(s, flushing, out);
  if (next == kEscByte) {
    // ESC ESC is Alt-Esc; ESC and a whole sequence is that key with Alt (rxvt's Alt-Up).
    if (s.size() == 2 && !flushing) return {Status::kNeedMore, 0};
    if (s.size() > 2 && (s[2] == '[' || s[2] == 'O')) {
      altPrefix_ = true;
      Result inner = ParseEscape(s.substr(1), flushing, out);
      altPrefix_ = false;
      if (inner.status == Status::kNeedMore) return inner;
      return {inner.status, inner.length + 1};
    }
    EmitKey(kc::kEsc, kModAlt, out);
    return {Status::kAccept, 2};
  }
  if (next >= 0x80) {
    EmitKey(kc::kEsc, 0, out);
    return {Status::kAccept, 1};
  }
  // ESC and a key: that key with Alt.
  if (next < 0x20 || next == 0x7F) {
    EmitControl(next, kModAlt, out);
  } else {
    EmitKey(next, kModAlt, out);
  }
  return {Status::kAccept, 2};
}

KeyDecoder::Result KeyDecoder::ParseCsi(std::string_view s, bool flushing,
                                        std::vector<KeyEvent>& out) {
  Csi csi;
  size_t i = 2;
  if (i < s.size() && s[i] >= '<' && s[i] <= '?') csi.prefix = s[i++];
  bool started = false;
  for (; i < s.size(); ++i) {
    auto b = static_cast<uint8_t>(s[i]);
    if (b >= 0x40 && b <= 0x7E) {
      csi.final = static_cast<char>(b);
      break;
    }
    if (b < 0x20 || b >= 0x7F) {
      // Not part of a sequence: drop what came before it and parse it again.
      return {Status::kIgnore, i};
    }
    if (i >= kMaxSequence) csi.overflow = true;
    if (b <= 0x2F) {
      csi.intermediate = static_cast<char>(b);
      continue;
    }
    if (csi.intermediate != 0 || b >= 0x3C) {
      csi.overflow = true;  // a parameter byte after an intermediate, or a second prefix
      continue;
    }
    if (!started) {
      started = true;
      csi.count = 1;
    }
    size_t p = csi.count - 1;
    if (b == ';') {
      if (csi.count == Csi::kParams) {
        csi.overflow = true;
      } else {
        ++csi.count;
      }
    } else if (b == ':') {
      if (csi.subs[p] + 1 == Csi::kSubs) {
        csi.overflow = true;
      } else {
        ++csi.subs[p];
      }
    } else {
      uint32_t& v = csi.value[p][csi.subs[p]];
      csi.present[p][csi.subs[p]] = true;
      v = v > 0x10FFFF ? v : v * 10 + (b - '0');
    }
  }
  if (csi.final == 0) {
    if (!flushing && s.size() < kMaxSequence * 8) return {Status::kNeedMore, 0};
    if (s.size() == 2) {
      EmitKey('[', kModAlt, out);  // ESC [ and a pause: Alt-[
      return {Status::kAccept, 2};
    }
    return {Status::kIgnore, s.size()};
  }
  size_t length = i + 1;
  if (csi.final == '[' && csi.prefix == 0 && csi.count == 0 && !csi.overflow) {
    // ESC [ [ A..E: F1..F5 of the Linux console.
    if (length == s.size())
      return flushing ? Result{Status::kIgnore, length} : Result{Status::kNeedMore, 0};
    char f = s[length];
    if (f >= 'A' && f <= 'E') EmitKey(kc::kF1 + static_cast<uint32_t>(f - 'A'), 0, out);
    return {Status::kAccept, length + 1};
  }
  if (!csi.overflow) HandleCsi(csi, out);
  return {Status::kAccept, length};
}

KeyDecoder::Result KeyDecoder::ParseSs3(std::string_view s, bool flushing,
                                        std::vector<KeyEvent>& out) {
  if (s.size() == 2) {
    if (!flushing) return {Status::kNeedMore, 0};
    EmitKey('O', kModAlt, out);
    return {Status::kAccept, 2};
  }
  char f = s[2];
  if (static_cast<uint8_t>(f) < 0x40 || static_cast<uint8_t>(f) > 0x7E) {
    EmitKey('O', kModAlt, out);  // not a sequence after all: Alt-O
    return {Status::kAccept, 2};
  }
  auto key = Find(kCursorFinals, [f](const FinalKey& k) { return k.final == f; });
  if (!key) key = Find(kKeypadFinals, [f](const FinalKey& k) { return k.final == f; });
  if (key) EmitKey(*key, 0, out);
  return {Status::kAccept, 3};
}

KeyDecoder::Result KeyDecoder::ParseUtf8(std::string_view s, bool flushing,
                                         std::vector<KeyEvent>& out) {
  auto lead = static_cast<uint8_t>(s[0]);
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0) return {Status::kIgnore, 1};  // a stray continuation or invalid byte
  char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < length; ++k) {
    if (k == s.size()) return flushing ? Result{Status::kIgnore, k} : Result{Status::kNeedMore, 0};
    auto b = static_cast<uint8_t>(s[k]);
    if ((b & 0xC0) != 0x80) return {Status::kIgnore, k};
    cp = (cp << 6) | (b & 0x3F);
  }
  EmitKey(cp, 0, out);
  return {Status::kAccept, length};
}

// Pasted text: its characters as typed, CR, LF or CR LF as one Enter, TAB as Tab; other control
// bytes and any ESC but the one that ends the paste are dropped.
KeyDecoder::Result KeyDecoder::ParsePasted(std::string_view s, bool flushing,
                                           std::vector<KeyEvent>& out) {
  auto b = static_cast<uint8_t>(s[0]);
  bool afterCr = pastedCr_;
  pastedCr_ = false;
  if (b == kEscByte) {
    if (s.starts_with(kPasteEnd)) {
      inPaste_ = false;
      return {Status::kAccept, kPasteEnd.size()};
    }
    if (!flushing && kPasteEnd.starts_with(s)) {
      pastedCr_ = afterCr;
      return {Status::kNeedMore, 0};
    }
    return {Status::kIgnore, 1};
  }
  if (b >= 0x80) return ParseUtf8(s, flushing, out);
  if (b == '\r' || (b == '\n' && !afterCr)) {
    EmitKey(kc::kEnter, 0, out);
  } else if (b == '\t') {
    EmitKey(kc::kTab, 0, out);
  } else if (b >= 0x20 && b != 0x7F) {
    EmitKey(b, 0, out);
  }
  pastedCr_ = b == '\r';
  return {Status::kAccept, 1};
}

void KeyDecoder::HandleCsi(const Csi& csi, std::vector<KeyEvent>& out) {
  if (csi.intermediate != 0) return;
  if (csi.prefix == '?') {
    if (csi.final == 'u') {
      out.push_back({KeyEvent::Kind::kKittyFlags, static_cast<uint16_t>(csi.Get(0, 0, 0))});
    } else if (csi.final == 'c') {
      out.push_back({KeyEvent::Kind::kDeviceAttributes, static_cast<uint16_t>(csi.Get(0, 0, 0))});
    }
    return;
  }
  if (csi.prefix == '<') {
    // CSI < b ; x ; y M (press) or m (release): an SGR mouse report.
    if ((csi.final == 'M' || csi.final == 'm') && csi.count == 3) {
      KeyEvent e{KeyEvent::Kind::kMouse, static_cast<uint16_t>(csi.Get(0, 0, 0) & 0xFF)};
      e.col = static_cast<uint16_t>(std::min<uint32_t>(csi.Get(1, 0, 0), 0xFFFF));
      e.row = static_cast<uint16_t>(std::min<uint32_t>(csi.Get(2, 0, 0), 0xFFFF));
      e.release = csi.final == 'm';
      out.push_back(e);
    }
    return;
  }
  if (csi.prefix == '>') {
    if (csi.final == 'm' && csi.Get(0, 0, 0) == 4) {
      out.push_back({KeyEvent::Kind::kModifyOtherKeys, static_cast<uint16_t>(csi.Get(1, 0, 0))});
    }
    return;
  }
  if (csi.prefix != 0) return;
  if (csi.final == '~' && csi.count == 1 && csi.Get(0, 0, 0) == kPasteStart) {
    inPaste_ = true;  // CSI 200~ a bracketed paste begins
    pastedCr_ = false;
    return;
  }

  uint32_t modParam = csi.Get(1, 0, 1);
  if (csi.Get(1, 1, 1) == 3) return;  // a key release
  if (options_.kittyLocks) out.push_back({KeyEvent::Kind::kLocks, LockFlags(modParam)});
  uint8_t mods = PcMods(modParam);

  if (csi.final == 'u') return HandleKittyKey(csi, mods, out);
  if (csi.final == 'Z') return EmitKey(kc::kTab, mods | kModShift, out);  // CSI Z Shift-Tab
  if (csi.final == '~') {
    uint32_t n = csi.Get(0, 0, 0);
    if (n == 27) {
      // CSI 27;mods;code~ modifyOtherKeys
      uint32_t code = csi.Get(2, 0, 0);
      return code < 0x20 ? EmitControl(static_cast<uint8_t>(code), mods, out)
                         : EmitKey(code, mods, out);
    }
    auto key = Find(kTildeKeys, [n](const TildeKey& k) { return k.number == n; });
    if (key) EmitKey(*key, mods, out);
    return;
  }
  auto key = Find(kCursorFinals, [&](const FinalKey& k) { return k.final == csi.final; });
  if (key) EmitKey(*key, mods, out);
}

// CSI code[:shifted[:base]] [;mods[:event]] [;text] u: the kitty protocol, and modifyOtherKeys in
// its CSI u form.
void KeyDecoder::HandleKittyKey(const Csi& csi, uint8_t mods, std::vector<KeyEvent>& out) {
  uint32_t code = csi.Get(0, 0, 0);
  if (code == kc::kScrollLock) {
    out.push_back({KeyEvent::Kind::kScrollLock, 0});
    return;
  }
  bool command = (mods & (kModCtrl | kModAlt)) != 0;
  if (!command && csi.Has(2, 0)) {
    // The text the key types, in the user's layout.
    for (size_t k = 0; k <= csi.subs[2]; ++k) {
      uint32_t cp = csi.Get(2, k, 0);
      if (cp >= 0x20) EmitKey(cp, 0, out);
    }
    return;
  }
  // With Ctrl or Alt, the key's place on the PC keyboard is the base-layout key.
  if (command && csi.Has(0, 2)) code = csi.Get(0, 2, code);
  if (code < 0x20) return EmitControl(static_cast<uint8_t>(code), mods, out);
  EmitKey(code, mods, out, true);
}

void KeyDecoder::EmitControl(uint8_t byte, uint8_t mods, std::vector<KeyEvent>& out) {
  if (byte == 0x7F) return EmitKey(kc::kBackspace, mods, out);
  if (byte >= 0x20) return;
  if (byte == 0x08 && options_.backspaceIsCtrlH) return EmitKey(kc::kBackspace, mods, out);
  KeyMods k = kControlBytes[byte];
  EmitKey(k.key, static_cast<uint8_t>(k.mods | mods), out);
}

void KeyDecoder::EmitKey(uint32_t key, uint8_t mods, std::vector<KeyEvent>& out, bool kittyCode) {
  if (altPrefix_) mods |= kModAlt;
  if (key == kc::kScrollLock || (key == kc::kF12 && mods == (kModCtrl | kModShift))) {
    // Ctrl-Shift-F12 stands for Scroll Lock where the terminal does not report that key.
    out.push_back({KeyEvent::Kind::kScrollLock, 0});
    return;
  }
  auto word = PcKeyWord(key, mods);
  if (!word) {
    // A character without a code page 437 code is handed on as itself, a private-use one typed
    // or pasted as text included; the reader decides.
    const bool privateUse = key >= 0xE000 && key <= 0xF8FF;
    const bool character = key >= 0x80 && key <= 0x10FFFF && (key < 0xD800 || key > 0xDFFF) &&
                           !(privateUse && kittyCode) && (mods & (kModAlt | kModCtrl)) == 0;
    if (character) out.push_back({KeyEvent::Kind::kKey, kWideCharKey, inPaste_, key});
    return;
  }
  // A pasted character whose code page 437 byte is a control code (U+263A is 01h) would be read
  // as a command.
  uint8_t ch = CharCode(*word);
  if (inPaste_ && (ch < 0x20 || ch == 0x7F) && *word != 0x1C0D && *word != 0x0F09) return;
  out.push_back({KeyEvent::Kind::kKey, *word, inPaste_});
}

}  // namespace korvan
