// The screen height: 25 rows, or 43/50 with the 8x8 font, and the window layout that follows.
#pragma once

namespace korvan {

struct Ui;

// Switches the screen to the height LargeRows asks for (LargeRows goes off, with a notice,
// when the display cannot show more than 25 rows), sets ScreenRows and SplitRow and writes the
// new rectangle into all 21 window records. Handing the rectangles to the engine is the
// window table's part.
void ApplyRows(Ui& ui);

}  // namespace korvan
