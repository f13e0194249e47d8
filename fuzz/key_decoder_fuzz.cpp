// Fuzz target: any terminal input, split into reads in any way, decodes without fault into real
// keystroke words (or characters code page 437 lacks, as themselves), and leaves the key after it
// intact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

#include "fuzz_require.h"

using namespace korvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the options and how the rest is split into reads.
  KeyDecoder::Options options;
  options.backspaceIsCtrlH = (data[0] & 1) != 0;
  options.kittyLocks = (data[0] & 2) != 0;
  size_t split = 1 + (data[0] >> 2) % 16;
  KeyDecoder decoder(options);
  std::vector<KeyEvent> events;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  for (size_t at = 0; at < input.size(); at += split) decoder.Feed(input.substr(at, split), events);
  decoder.Flush(events);
  Require(!decoder.HasPending());
  for (const KeyEvent& e : events) {
    // Character E0h comes only as typed text (alpha, scan code 0), never as a grey key's prefix.
    if (e.kind == KeyEvent::Kind::kKey)
      Require(e.value != 0 && ((e.value & 0xFF) != 0xE0 || (e.value >> 8) == 0));
    // A character code page 437 lacks carries itself, and only it does.
    Require((e.value == kWideCharKey && e.kind == KeyEvent::Kind::kKey) == (e.text != 0));
    // Pasted text is characters, Enter and Tab: never a command key.
    if (e.pasted) {
      uint8_t ch = e.value & 0xFF;
      Require((ch >= 0x20 && ch != 0x7F) || e.value == 0x1C0D || e.value == 0x0F09 ||
              e.value == kWideCharKey);
    }
  }
  events.clear();
  decoder.Feed("a", events);
  Require(events.size() == 1 && events[0] == KeyEvent{KeyEvent::Kind::kKey, 0x1E61});
  return 0;
}
