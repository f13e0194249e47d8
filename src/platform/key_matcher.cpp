// The key-sequence matcher over packed key tables.
#include "platform/key_matcher.h"

#include <vector>

#include "platform/key_codes.h"

namespace korvan {
namespace {

// Keys become a growing byte string, and the whole table is rescanned after each one until an
// entry equals the string or no longer entry begins with it.
void AppendKeyBytes(std::vector<uint8_t>& bytes, KeyStroke key, bool later) {
  if (IsExtendedKey(key)) {
    bytes.push_back(0);
    bytes.push_back(ScanCode(key));
    return;
  }
  uint8_t ch = CharCode(key);
  // Masking folds both cases to the control code: 'l' (6Ch) and 'L' (4Ch) give 0Ch.
  if (later && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) ch &= 0x1F;
  bytes.push_back(ch);
}

}  // namespace

KeyMatch MatchKeys(std::span<const uint8_t> table, KeyStroke first,
                   const std::function<KeyStroke()>& next) {
  KeyMatch match;
  match.first = match.last = first;
  match.keysRead = 1;
  std::vector<uint8_t> keys;
  AppendKeyBytes(keys, first, false);
  for (;;) {
    bool longer = false;
    for (size_t i = 0; i < table.size() && table[i] != 0;) {
      size_t n = table[i];
      if (i + n + 1 >= table.size()) break;  // a cut-off entry ends the table
      std::span<const uint8_t> entry = table.subspan(i + 1, n);
      // The length test comes first so that the comparison stays inside the entry.
      if (n >= keys.size() && std::equal(keys.begin(), keys.end(), entry.begin())) {
        // An exact match returns at once, so an entry that begins another hides the longer one.
        if (n == keys.size()) {
          match.command = table[i + n + 1];
          return match;
        }
        longer = true;
      }
      i += n + 2;
    }
    // The keys already read are not put back; the caller has only first, last and keysRead.
    if (!longer) return match;
    match.last = next();
    ++match.keysRead;
    AppendKeyBytes(keys, match.last, true);
  }
}

}  // namespace korvan
