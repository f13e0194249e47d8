// The BIOS keyboard service: the type-ahead ring of keystroke words, the shift and lock flags,
// and the hook chain through which every read and check of the program passes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/pointer_event.h"

namespace korvan {

// Scan code in the high byte, character in the low byte (Ctrl-K 250Bh, F1 3B00h, 'a' 1E61h).
using KeyStroke = uint16_t;

inline constexpr uint8_t ScanCode(KeyStroke k) {
  return static_cast<uint8_t>(k >> 8);
}
inline constexpr uint8_t CharCode(KeyStroke k) {
  return static_cast<uint8_t>(k & 0xFF);
}

// The word of a character typed or pasted that code page 437 has no code for (a word no PC key
// gives): the character itself is the service's LastReadText(). Readers that do not ask take it
// as an extended key they do not know.
inline constexpr KeyStroke kWideCharKey = 0xFE00;

// Bits of the keyboard flags byte.
inline constexpr uint8_t kRightShiftFlag = 0x01;
inline constexpr uint8_t kLeftShiftFlag = 0x02;
inline constexpr uint8_t kCtrlFlag = 0x04;
inline constexpr uint8_t kAltFlag = 0x08;
inline constexpr uint8_t kScrollLockFlag = 0x10;
inline constexpr uint8_t kNumLockFlag = 0x20;
inline constexpr uint8_t kCapsLockFlag = 0x40;
inline constexpr uint8_t kInsertFlag = 0x80;

class Host;
class VideoMemory;
class KeyboardService;

// The service behind a hook: calling it passes the request on down the chain.
class KeyboardNext {
 public:
  KeyboardNext(KeyboardService& keyboard, size_t depth) : keyboard_(keyboard), depth_(depth) {}
  KeyStroke ReadKey();
  std::optional<KeyStroke> CheckKey();

 private:
  KeyboardService& keyboard_;
  size_t depth_;
};

// A filter in front of the keyboard service, such as the macro filter.
class KeyboardHook {
 public:
  virtual ~KeyboardHook() = default;
  // Service 00h: waits for a keystroke and takes it.
  virtual KeyStroke ReadKey(KeyboardNext next) = 0;
  // Service 01h: the keystroke the next read would give, if one is waiting; takes nothing.
  virtual std::optional<KeyStroke> CheckKey(KeyboardNext next) = 0;
};

class KeyboardService {
 public:
  static constexpr size_t kRingSize = 16;

  // The host fills the ring with decoded input; the screen is shown before any wait.
  KeyboardService(Host& host, VideoMemory& video) noexcept : host_(host), video_(video) {}

  // The program's keyboard calls: through every installed hook, then the service itself.
  KeyStroke ReadKey();
  std::optional<KeyStroke> CheckKey();

  // Shows the screen and waits up to `timeoutMs` for input: a keystroke or a change of the lock
  // flags. Takes nothing: a reader that must do something while it waits (the editor's idle
  // procedure) checks and waits in turn. It waits even with keystrokes in the type-ahead, so a
  // hook that holds one back does not make that reader spin.
  void AwaitInput(int timeoutMs);

  // Pushes a keystroke at the end of the type-ahead; false when the ring is full. `pasted`: the
  // key is part of text the terminal pasted rather than typed.
  // `text`: for kWideCharKey, the character typed.
  bool Push(KeyStroke key, bool pasted = false, char32_t text = 0) noexcept;
  // Pushes a mouse event, which takes a place in the type-ahead like a key and becomes, when it
  // comes to be read, the keys the reader's pointer handler gives it (none without a handler).
  bool PushPointer(const PointerEvent& event) noexcept;

  // The pointer handler of a reader, from the scope's start to its end; the innermost scope
  // answers.
  class PointerScope {
   public:
    PointerScope(KeyboardService& keyboard, PointerHandler handler);
    ~PointerScope();
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

   private:
    KeyboardService& keyboard_;
  };
  // Shows the screen, then discards everything waiting in the type-ahead, including input the
  // host has read or queued but not yet pushed: keys typed before the user saw what is now on the
  // screen do not answer it.
  void Discard();
  size_t Waiting() const noexcept { return count_ + given_.size(); }
  // How many keystrokes the program has read: a reader that must act only after a pause of the
  // user's tells the keys from the waits.
  uint64_t KeysRead() const noexcept { return keysRead_; }
  // Whether the keystroke the service last gave out (a read), or the one waiting at the head of
  // the type-ahead (a check), came from a paste: a hook that reads or checks through the chain
  // asks right after, to tell pasted keys from typed ones.
  bool LastReadPasted() const noexcept { return lastReadPasted_; }
  // The character of the kWideCharKey the service last gave out; 0 after any other key.
  char32_t LastReadText() const noexcept { return lastReadText_; }
  // Whether the keystroke last given out came from a mouse event (the keys a click stands for).
  bool LastReadFromPointer() const noexcept { return lastReadFromPointer_; }
  bool WaitingPasted() const noexcept { return given_.empty() && count_ > 0 && pasted_[head_]; }
  // A mouse event waits that only a read answers (a check gives no key for it): a reader that
  // checks before it reads must read now.
  bool PointerWaiting() const noexcept { return !given_.empty() && given_.front().event; }
  // Whether the keystroke the next read gives came from a paste.
  bool NextIsPasted() const noexcept { return WaitingPasted(); }

  uint8_t Flags() const noexcept { return flags_; }
  void SetFlags(uint8_t flags) noexcept { flags_ = flags; }

  // A line input is reading, from the scope's start to its end: a hook may let text through
  // that it keeps from other readers (a paste's first line).
  class TextEntryScope {
   public:
    explicit TextEntryScope(KeyboardService& keyboard) : keyboard_(keyboard) {
      ++keyboard_.textEntries_;
    }
    ~TextEntryScope() { --keyboard_.textEntries_; }
    TextEntryScope(const TextEntryScope&) = delete;
    TextEntryScope& operator=(const TextEntryScope&) = delete;

   private:
    KeyboardService& keyboard_;
  };
  bool TextEntry() const noexcept { return textEntries_ > 0; }

  // Hooks are called last installed first.
  void InstallHook(KeyboardHook* hook);
  void RemoveHook(KeyboardHook* hook);

 private:
  friend class KeyboardNext;
  KeyStroke ReadAt(size_t depth);
  std::optional<KeyStroke> CheckAt(size_t depth);
  KeyStroke ServiceRead();
  std::optional<KeyStroke> ServiceCheck();
  // Turns mouse events at the head of the type-ahead into the keys their reader gives them;
  // an event that comes back only when `reading`.
  void ResolvePointer(bool reading);
  void Answer(PointerEvent event);

  Host& host_;
  VideoMemory& video_;
  std::array<KeyStroke, kRingSize> ring_{};
  std::array<bool, kRingSize> pasted_{};
  std::array<char32_t, kRingSize> text_{};
  std::array<std::optional<PointerEvent>, kRingSize> pointer_{};
  bool lastReadPasted_ = false;
  char32_t lastReadText_ = 0;
  bool lastReadFromPointer_ = false;
  // Keys a pointer handler gave, read before the type-ahead; an event in it comes back to its
  // handler when it is reached.
  struct Given {
    KeyStroke key = 0;
    std::optional<PointerEvent> event;
  };
  std::deque<Given> given_;
  std::vector<PointerHandler> pointerHandlers_;
  int textEntries_ = 0;
  size_t head_ = 0, count_ = 0;
  uint8_t flags_ = 0;
  uint64_t keysRead_ = 0;
  std::vector<KeyboardHook*> hooks_;
  uint64_t lastShown_ = 0;
};

}  // namespace korvan
