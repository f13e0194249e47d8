// The HostKeyList: the key sequences that end an edit run and hand their index, the
// EditorExitCode, to the command loop: the program's 52, then Alt-F8 and Alt-F7, which walk
// the build's messages.
#pragma once

#include <array>
#include <cstdint>

namespace korvan {

inline constexpr int kHostKeyCount = 54;
inline constexpr int kHostKeyListBytes = 162;

// Entries of a length byte (1 or 2) and the key bytes (0 before a scan code), ended by 0.
extern const std::array<uint8_t, kHostKeyListBytes> kHostKeyList;

// Queued after a window's text to make an edit run draw the window and return at once:
// entry 0, Ctrl-K Ctrl-Q.
inline constexpr char kDrawAndReturn[] = "\x0b\x11";

}  // namespace korvan
