// Terminal input bytes to PC keystroke words: legacy xterm and VT sequences, ESC-prefixed Alt,
// xterm modifyOtherKeys, the kitty keyboard protocol, UTF-8 text, and the terminal's answers to
// the start-up probe. No I/O: the host feeds bytes and says when input has paused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_service.h"

namespace korvan {

struct KeyEvent {
  enum class Kind : uint8_t {
    kKey,               // value: the keystroke word
    kLocks,             // value: the Caps and Num Lock bits of the keyboard flags byte
    kScrollLock,        // the Scroll Lock key, which the host toggles
    kKittyFlags,        // the terminal answered the kitty protocol query; value: its flags
    kModifyOtherKeys,   // the terminal answered the modifyOtherKeys query; value: its mode
    kDeviceAttributes,  // the answer to the device attributes query, which ends the probe
    kMouse,             // an SGR mouse report; value: its button code, at row and col
  };
  Kind kind = Kind::kKey;
  uint16_t value = 0;
  // A key of text the terminal pasted (between CSI 200~ and CSI 201~): line ends come as Enter,
  // TABs as Tab, other control bytes are dropped.
  bool pasted = false;
  // For the key kWideCharKey: the character, which code page 437 has no code for.
  char32_t text = 0;
  // A mouse report's cell (from 1) and whether it reports a button's release.
  uint16_t row = 0, col = 0;
  bool release = false;
  bool operator==(const KeyEvent&) const = default;
};

class KeyDecoder {
 public:
  struct Options {
    // The terminal's Backspace sends 08h (its erase character is ^H), so 08h is Backspace
    // rather than Ctrl-H.
    bool backspaceIsCtrlH = false;
    // The kitty protocol is on: every key it reports carries the lock states.
    bool kittyLocks = false;
  };

  KeyDecoder() = default;
  explicit KeyDecoder(Options options) : options_(options) {}
  void SetOptions(Options options) { options_ = options; }

  // Decodes `bytes` following what came before; a sequence cut short stays pending.
  void Feed(std::string_view bytes, std::vector<KeyEvent>& out);
  // Input has paused: a pending ESC alone is the Esc key (ESC '[' is Alt-[), an unfinished
  // sequence is dropped, and a paste whose end never came is over.
  void Flush(std::vector<KeyEvent>& out);
  // Bytes wait for what follows them; never inside a paste, where an ESC cannot be the Esc key
  // and a pause in the text is no reason to cut it.
  bool HasPending() const { return !pending_.empty() && !inPaste_; }
  bool InPaste() const { return inPaste_; }
  // The keys of the bytes fed so far are typed ahead that is being discarded: a sequence still
  // pending gives no key when it ends (a lone ESC included), though a probe answer or a lock
  // state in it still counts.
  void DropPendingKeys() { droppedBytes_ = pending_.size(); }

 private:
  enum class Status { kAccept, kIgnore, kNeedMore };
  struct Result {
    Status status;
    size_t length;
  };
  struct Csi;

  void Run(bool flushing, std::vector<KeyEvent>& out);
  Result ParseOne(std::string_view s, bool flushing, std::vector<KeyEvent>& out);
  Result ParseEscape(std::string_view s, bool flushing, std::vector<KeyEvent>& out);
  Result ParseCsi(std::string_view s, bool flushing, std::vector<KeyEvent>& out);
  Result ParseSs3(std::string_view s, bool flushing, std::vector<KeyEvent>& out);
  Result ParseUtf8(std::string_view s, bool flushing, std::vector<KeyEvent>& out);
  Result ParsePasted(std::string_view s, bool flushing, std::vector<KeyEvent>& out);
  void HandleCsi(const Csi& csi, std::vector<KeyEvent>& out);
  void HandleKittyKey(const Csi& csi, uint8_t mods, std::vector<KeyEvent>& out);
  void EmitControl(uint8_t byte, uint8_t mods, std::vector<KeyEvent>& out);
  // `kittyCode`: `key` is a key's code in the kitty protocol, whose private-use values are keys
  // that type nothing (F13 and up, media keys, modifier and lock keys alone) rather than text.
  void EmitKey(uint32_t key, uint8_t mods, std::vector<KeyEvent>& out, bool kittyCode = false);

  Options options_;
  std::string pending_;
  size_t droppedBytes_ = 0;  // leading bytes of pending_ whose keys are dropped
  bool altPrefix_ = false;   // parsing the sequence after an ESC prefix
  bool inPaste_ = false;
  bool pastedCr_ = false;  // the last pasted byte was CR: an LF after it ends the same line
};

}  // namespace korvan
