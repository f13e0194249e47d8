// The box in which the address of a run-time error is typed as segment and offset in hex.
#pragma once

namespace korvan {

struct Ui;

// Edits ErrorSegment and ErrorOffset of the settings; Esc keeps both.
void ErrorAddressBox(Ui& ui);

}  // namespace korvan
