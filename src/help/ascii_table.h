// The ASCII table: sixteen pages of sixteen character codes with their decimal, hexadecimal and
// binary values, and caret names for the control codes, drawn from column 48 down from row 3.
#pragma once

#include <string>
#include <vector>

namespace korvan {

struct Ui;

inline constexpr int kAsciiPages = 16;

// The twenty lines of page `page` (0..15) as CP437 bytes: frame, heading, rule, sixteen codes,
// bottom frame. 27 columns wide on pages 0 and 1 (with the Ctrl column), 22 on the others.
std::vector<std::string> AsciiPageLines(int page);

// Pages through the table until <Esc>; returns at once when the area under it cannot be saved.
void AsciiTable(Ui& ui);

}  // namespace korvan
