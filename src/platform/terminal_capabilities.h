// What the terminal database says about the terminal named by TERM, for what the emulated PC's
// screen cannot find out by asking the terminal.
#pragma once

namespace korvan {

// What a terminal does beyond moving the cursor, colouring and writing characters.
struct TerminalFeatures {
  // Erases, inserts and deletes leave the background colour drawn in (terminfo's bce).
  bool backgroundErase = false;
  // Saves and restores the cursor's place with the colours drawn in (sc and rc as ESC 7, ESC 8).
  bool saveCursor = false;
};

// Nothing when the terminal is not in the database.
TerminalFeatures TerminalFeaturesOf(const char* term) noexcept;

}  // namespace korvan
