// The primitives every command changes the text with: ChangeText moves the tail and the tracked
// positions, LoadLine and StoreLine move the current line between the text and the LineBuffer,
// Renormalize lays out TAB fillers; plus line navigation and the LineBuffer's cell moves.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/edit_run.h"
#include "editor/key_tables.h"

namespace korvan {

// Makes room for n bytes at p (the room is left for the caller to fill), moving the bytes from p
// through the sentinel and every tracked position above p. Fails with "ERROR: Out of space"
// when the sentinel would pass TextLimit (by more than `allowance`); then nothing has moved.
Flow InsertRoom(EditRun& run, uint16_t p, uint16_t n, uint16_t allowance = 0);
// The warning of an insertion that leaves fewer than 500 bytes between the new end of text (the
// sentinel's position) and TextLimit.
void WarnIfLittleRoom(EditRun& run, uint32_t newEnd);
// Removes n bytes at p; tracked positions inside the range become p.
void RemoveText(EditRun& run, uint16_t p, uint16_t n);
// The tracked positions' part of the two, and the line count of the status row given up when
// the change lies before where it counted: for a change made to the text by other means.
void TrackInsertion(EditorState& st, uint16_t p, uint16_t n);
void TrackRemoval(EditorState& st, uint16_t p, uint16_t n);
// Bytes from p on were rewritten in place.
void TrackOverwrite(EditorState& st, uint16_t p);

// Copies the line at LineStart into the LineBuffer (splitting a line too long for it) and
// returns whether the cursor row must be drawn again.
bool LoadLine(EditRun& run);
// LoadLine, and the cursor row drawn when it asks for it.
void LoadAndDrawLine(EditRun& run);

// The position of the CR that ends the line at lineStart: the first CR with LF after it. A CR
// followed by anything else is a character of the line.
uint16_t LineEndCr(const EditRun& run, uint16_t lineStart);
// The line ends (CR LF pairs) whose LF lies in text[from, to).
uint32_t CountLineEnds(const uint8_t* text, uint16_t from, uint16_t to);

// Writes the LineBuffer back into the text when it is loaded; cells from endColumn on are
// dropped. A line no command has edited since it was loaded keeps its trailing blanks, and a held
// one stays as the text has it. Fails only when the line grew and the text has no room.
Flow StoreLine(EditRun& run, int endColumn);
Flow StoreLine(EditRun& run);  // with the content end
// The column from which StoreLine drops the cells, for a store asked with endColumn.
int StoreEndColumn(const EditorState& st, int endColumn);
// Whether the loaded line can be stored with its content end: an edit of the LineBuffer that
// would make it too large for the text is refused, so that ending the run always stores it.
bool LineFitsText(const EditRun& run);

// Removes the FillerCells and lays them out again after each TAB, then draws the cursor row from
// fromCell. Returns false, changing nothing, when content would pass column 247.
bool Renormalize(EditRun& run, int fromCell);

// Cell moves of the LineBuffer that keep the line block bounds on their cells.
void OpenCell(EditorState& st, int column);
void RemoveCell(EditorState& st, int column);
// The cells of the character holding `column`: in a UTF-8 file kept as bytes, the whole of a
// well-formed sequence; one cell otherwise.
struct CharacterCells {
  int first, count;
};
CharacterCells CharacterAt(const EditorState& st, int column);

// A cell is a delimiter when its byte is in the set; a filler counts as the set's byte 0.
bool IsDelimiterCell(const std::array<uint8_t, kDelimiterSetBytes>& set, LineCell cell);

// The column after the last cell that is not a space; 0 for a blank line.
int ContentEnd(const EditorState& st);
// LineStart plus the non-filler cells before the cursor, the cursor limited to the content end.
uint16_t CursorTextPosition(const EditorState& st);
// The text position of a LineBuffer column: LineStart plus the non-filler cells before it.
uint16_t PositionOfColumn(const EditorState& st, int column);
// The LineBuffer column of a text position of the loaded line: after the cells that come before
// it, at most column 249.
int ColumnOfPosition(const EditorState& st, uint16_t position);

inline bool IsLineColumn(int16_t bound) {
  return bound >= 0 && bound < kLineCells;
}

// Line navigation over the text of an edit run: lines end with CR LF (the last one's LF is the
// sentinel); a lone CR or LF is a character of its line.
uint16_t LineStartOf(const EditRun& run, uint16_t position);
std::optional<uint16_t> NextLine(const EditRun& run, uint16_t lineStart);
std::optional<uint16_t> PreviousLine(const EditRun& run, uint16_t lineStart);
// The position of the CR that ends the text during an edit run.
inline uint16_t TextEndCr(const EditRun& run) {
  return static_cast<uint16_t>(run.st.textEnd - 1);
}

}  // namespace korvan
