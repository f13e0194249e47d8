// What the terminal database says about the terminal named by TERM, for what the emulated PC's
// screen cannot find out by asking the terminal.
#pragma once

namespace korvan {

// The terminal erases, inserts and deletes in the background colour it draws in (terminfo's
// bce). False when the terminal is not in the database.
bool TerminalErasesInBackground(const char* term) noexcept;

}  // namespace korvan
