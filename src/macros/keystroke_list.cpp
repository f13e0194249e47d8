// The keystroke list and its byte form.
#include "macros/keystroke_list.h"

#include <algorithm>

namespace korvan {

// Keeps up to 255 keystrokes in a fixed array, with count_ telling how many are in use, and writes
// them out as bytes. Removing keystrokes leaves old values behind the count, so readers must stay
// below Count() or use Keys(). The constructor takes the first 255 keystrokes of a longer span.
KeystrokeList::KeystrokeList(std::span<const KeyStroke> keys) {
  count_ = static_cast<int>(std::min<size_t>(keys.size(), kMaxMacroKeys));
  std::copy_n(keys.begin(), count_, keys_.begin());
}

bool KeystrokeList::Append(KeyStroke key) {
  if (Full()) return false;
  keys_[static_cast<size_t>(count_++)] = key;
  return true;
}

void KeystrokeList::Insert(int i, KeyStroke key) {
  // Copies from the end because the ranges overlap; a forward copy would overwrite keystrokes not
  // moved yet.
  std::copy_backward(keys_.begin() + i, keys_.begin() + count_, keys_.begin() + count_ + 1);
  keys_[static_cast<size_t>(i)] = key;
  ++count_;
}

void KeystrokeList::Put(int i, KeyStroke key) {
  keys_[static_cast<size_t>(i)] = key;
  if (i == count_) ++count_;
}

void KeystrokeList::Erase(int i) {
  std::copy(keys_.begin() + i + 1, keys_.begin() + count_, keys_.begin() + i);
  --count_;
}

std::vector<uint8_t> KeystrokeList::Bytes() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * static_cast<size_t>(count_) + 4);
  auto word = [&bytes](uint16_t w) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  };
  word(static_cast<uint16_t>(count_));
  for (KeyStroke k : Keys()) word(k);
  word(kNoKey);
  return bytes;
}

bool KeystrokeList::operator==(const KeystrokeList& other) const {
  return std::ranges::equal(Keys(), other.Keys());
}

}  // namespace korvan
