// A list of keystrokes with room for a whole macro: the recording buffer and the macro editor's
// working copy. As bytes it is the KeystrokeList of the table and the macro files: a count
// word, the keystroke words, then the end marker FFFFh.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/keyboard_service.h"

namespace korvan {

inline constexpr int kMaxMacroKeys = 255;
// Never a keystroke: marks a free slot and the end of a list.
inline constexpr KeyStroke kNoKey = 0xFFFF;

class KeystrokeList {
 public:
  // The count, 255 keystrokes and the end marker.
  static constexpr size_t kBufferBytes = 2 + 2 * (kMaxMacroKeys + 1);

  KeystrokeList() = default;
  // Pre: keys holds at most 255 keystrokes.
  explicit KeystrokeList(std::span<const KeyStroke> keys);

  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  bool Full() const { return count_ == kMaxMacroKeys; }
  // Pre: 0 <= i < Count().
  KeyStroke At(int i) const { return keys_[static_cast<size_t>(i)]; }
  std::span<const KeyStroke> Keys() const { return {keys_.data(), static_cast<size_t>(count_)}; }

  void Clear() { count_ = 0; }
  // False, and nothing changed, when the list is full.
  bool Append(KeyStroke key);
  // Pre: 0 <= i <= Count() < 255.
  void Insert(int i, KeyStroke key);
  // Pre: 0 <= i <= Count() and i < 255; at Count() the list grows by one.
  void Put(int i, KeyStroke key);
  // Pre: 0 <= i < Count().
  void Erase(int i);
  void RemoveLast() {
    if (count_ > 0) --count_;
  }

  // Count, keystrokes and end marker, little-endian: 2N + 4 bytes.
  std::vector<uint8_t> Bytes() const;

  bool operator==(const KeystrokeList& other) const;

 private:
  std::array<KeyStroke, kMaxMacroKeys> keys_{};
  int count_ = 0;
};

}  // namespace korvan
