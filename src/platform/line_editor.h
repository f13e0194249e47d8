// The one-line editor: edits a text in a field of one screen row with the control-key commands
// of its key table, in insert or overtype mode, scrolling when the field is narrower than the
// text may grow.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korvan {

class KeyboardService;
class VideoMemory;

struct LineEditOptions {
  bool upperCase = true;          // typed letters are upper-cased before they are stored
  bool cursorAtEnd = true;        // the cursor starts after the offered text (else at its start)
  bool trim = true;               // blanks are cut from both ends of an accepted answer
  bool startInsert = true;        // insert mode at the start (else overtype)
  int visibleWidth = 0;           // when set and below the maximum, the field shows that many
  bool firstCharReplaces = true;  // a character as the first key drops the offered text
  bool showControl = true;        // a control character shows as its letter in the control colour
  uint8_t fillChar = ' ';         // fills the field after the text
  std::function<void()> help;     // called for F1 when set
  // Called for a character typed or pasted that the line cannot hold (one code page 437 lacks),
  // so that it is never dropped without a sound.
  std::function<void()> refuse;
};

struct LineEditField {
  int row = 1, col = 1;  // the field's first cell
  int maxLength = 1;
  uint8_t textAttr = 0x07;
  uint8_t controlAttr = 0x07;
};

// Edits `text` (the offered text in, the answer out). Returns true when the edit was cancelled;
// the text is then the offered text again. The cursor position and shape are put back at the
// end.
bool EditLine(VideoMemory& video, KeyboardService& keyboard, const LineEditOptions& options,
              const LineEditField& field, std::string& text);

}  // namespace korvan
