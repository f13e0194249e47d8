// What the terminal database says about the terminal named by TERM, for what the emulated PC's
// screen cannot find out by asking the terminal.
#pragma once

#include <string>
#include <vector>

namespace korvan {

// What a terminal does beyond moving the cursor, colouring and writing characters.
struct TerminalFeatures {
  // Erases, inserts and deletes leave the background colour drawn in (terminfo's bce).
  bool backgroundErase = false;
  // Saves and restores the cursor's place with the colours drawn in (sc and rc as ESC 7, ESC 8).
  bool saveCursor = false;
};

// Nothing when the terminal is not in the database (the terminal library's directories, found
// as it finds them) or its entry cannot be read.
TerminalFeatures TerminalFeaturesOf(const char* term) noexcept;
// The same from the database directories `dirs`, looked in in their order.
TerminalFeatures TerminalFeaturesIn(const char* term, const std::vector<std::string>& dirs);

}  // namespace korvan
