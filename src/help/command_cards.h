// The ten reference cards of the editor's commands: one line per command with its keys, in the
// column widths of each card.
#pragma once

#include <string>
#include <vector>

namespace korvan {

inline constexpr int kCommandSections = 10;

// " Cursor", " Extended cursor" ... " Miscellaneous" for sections 1 to 10; "" otherwise.
std::string CommandSectionName(int section);
// The section name with " commands ": the card's title and, after its letter, its menu line.
std::string CommandSectionTitle(int section);

// The entry lines of card `section` (1..10), each padded to the card's line width.
std::vector<std::string> CommandCardLines(int section);

}  // namespace korvan
