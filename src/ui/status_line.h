// The status line: a message shown over the saved row and put back, the function-key line and
// the tag of window number, macro recording and buffer memory.
#pragma once

#include <string_view>

namespace korvan {

struct StatusTag;
struct Ui;

// Show: saves the status row and writes the text centred over it (nothing when the row cannot
// be saved). Hide: puts the saved row back, if there is one.
void StatusLineMessage(Ui& ui, std::string_view text, bool show);
void ShowKeyLine(Ui& ui);
// Writes the text centred over the status row with nothing saved: it stays until the row is
// next written (the key line, when the editor takes the keys again after a command).
void StatusRowNotice(Ui& ui, std::string_view text);
// A note over the key line (what the last build said), until the key line is shown again.
void ShowStatusNote(Ui& ui, std::string_view note);
void ShowStatusTag(Ui& ui);
// The tag written again over the one shown for `shown` (another window's): cells of the old tag
// that the new one leaves are blanked in the colour of the row after it.
void ShowStatusTagOver(Ui& ui, const StatusTag& shown);

}  // namespace korvan
