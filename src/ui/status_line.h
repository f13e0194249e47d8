// The status line: a message shown over the saved row and put back, the function-key line and
// the tag of window number, macro recording and buffer memory.
#pragma once

#include <string_view>

namespace korvan {

struct Ui;

// Show: saves the status row and writes the text centred over it (nothing when the row cannot
// be saved). Hide: puts the saved row back, if there is one.
void StatusLineMessage(Ui& ui, std::string_view text, bool show);
void ShowKeyLine(Ui& ui);
// A note over the key line (what the last build said), until the key line is shown again.
void ShowStatusNote(Ui& ui, std::string_view note);
void ShowStatusTag(Ui& ui);

}  // namespace korvan
