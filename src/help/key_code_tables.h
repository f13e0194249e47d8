// The four tables of the keyboard's extended key codes (function, movement, Alt and other keys),
// each a fixed text framed in double lines, shown from column 48 down from row 3.
#pragma once

#include <string>
#include <vector>

namespace korvan {

struct Ui;

inline constexpr int kKeyCodeTables = 4;

// The lines of table `table` (1 function keys, 2 movement keys, 3 <Alt> + key, 4 misc keys) as
// CP437 bytes.
std::vector<std::string> KeyCodeTableLines(int table);

// The menu of the four tables and the tables it opens, until <Esc> in the menu; returns at once
// when the area under them cannot be saved.
void KeyCodeTables(Ui& ui);

}  // namespace korvan
