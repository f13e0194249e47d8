// The key-sequence matcher over packed key tables. A packed table is a run of entries, each a
// count n, n key bytes and a command byte, ended by a count of 0. A key is one byte, its
// character, or two bytes, 0 and the scan code, when it gives no character; Ctrl-Q Ctrl-L is
// the two bytes 11h 0Ch.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/keyboard_service.h"

namespace korvan {

struct KeyMatch {
  int command = -1;     // the command byte of the matched entry; -1 when the keys match none
  KeyStroke first = 0;  // the first key read
  KeyStroke last = 0;   // the last key read
  int keysRead = 0;
};

// Matches `first` and, while the keys so far begin a longer entry, the keys `next` reads.
// After the first key a letter counts as its control key (Ctrl-Q L is Ctrl-Q Ctrl-L).
KeyMatch MatchKeys(std::span<const uint8_t> table, KeyStroke first,
                   const std::function<KeyStroke()>& next);

}  // namespace korvan
