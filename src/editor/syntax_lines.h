// The syntax colours' lexer states at the line starts of a buffer's text, kept from one draw to
// the next while the text before them is unchanged: a window deep in a file lexes only what lies
// between it and the nearest line start already known, and a comment that opens a thousand lines
// above the window still colours it.
#pragma once

#include <array>
#include <cstdint>

#include "editor/pascal_syntax.h"

namespace korvan {

struct EditRun;

inline constexpr int kSyntaxMarks = 128;
// Marks are this many text bytes apart or more, so that 128 of them reach through a full buffer.
inline constexpr uint16_t kSyntaxMarkSpacing = 512;

// Part of the EditorState, so it holds no pointers.
struct SyntaxLines {
  bool shown;  // this edit run shows the text in syntax colours
  // markAt[0, markCount): ascending line starts with the state each lies in.
  uint8_t markCount;
  std::array<uint16_t, kSyntaxMarks> markAt;
  std::array<SyntaxState, kSyntaxMarks> markState;
  // The states at TopLine [0] and at LineStart [1], the ones asked for most, as last found.
  std::array<bool, 2> recentValid;
  std::array<uint16_t, 2> recentAt;
  std::array<SyntaxState, 2> recentState;
  // The state the row below the cursor row was drawn with, while the line at belowFor is loaded.
  bool belowValid;
  uint16_t belowFor;
  SyntaxState belowState;
};

// At the start of an edit run: colours for a Pascal file when the host asks for them on a colour
// display; nothing known of the text yet (the host may have changed it).
void StartSyntaxLines(EditRun& run);

// The text from `p` on was changed: what was found after p is forgotten.
void ForgetSyntaxFrom(SyntaxLines& lines, uint16_t p);

// The state at a line start of the text itself, from the nearest line start known before it.
SyntaxState TextStateAt(EditRun& run, uint16_t lineStart);
// The state at a line start as the window shows the text: below the loaded line, its LineBuffer
// counts, not the text it was loaded from.
SyntaxState SyntaxStateAt(EditRun& run, uint16_t lineStart);

// The state the loaded line leaves for the next one, its classes per LineBuffer cell up to its
// content end `end` in `classes` when that is not null (a TAB's fillers take the TAB's class).
SyntaxState LexLoadedLine(EditRun& run, int end, SyntaxClass* classes);

}  // namespace korvan
