// The buffer memory of an edit buffer: the engine's whole per-buffer state first, the text from
// kTextStart on. The state holds no pointers, so a buffer mapped out of the EMS page frame
// carries it along, and copying the buffer memory copies the editing session.
#pragma once

#include <array>
#include <cstdint>
#include <new>
#include <type_traits>

#include "editor/control_block.h"
#include "editor/syntax_lines.h"
#include "editor/text_encoding.h"

namespace korvan {

inline constexpr uint16_t kBufferBytes = 65504;
inline constexpr uint16_t kTextStart = 2535;
inline constexpr uint16_t kTextLimit = kBufferBytes - 2536;
// The bytes past BufferBytes that buffer memory must provide: the sentinel of a text of exactly
// TextLimit bytes, and room for the CR LF that splits an over-long line when the text is full.
inline constexpr uint16_t kBufferSlack = 4;
// The split of an over-long line may pass TextLimit by this much rather than fail.
inline constexpr uint16_t kSplitAllowance = 2;

inline constexpr int kLineCells = 250;
inline constexpr int kLineBufferBytes = kLineCells + 2;  // the cells and a fixed CR LF
inline constexpr int kMaxContentColumns = 248;           // typing stops at column 248
// A LineBuffer cell: a text byte, or the filler after a TAB, which lies beyond every byte value
// so that a text byte 00h is never taken for one.
using LineCell = uint16_t;
inline constexpr LineCell kFillerCell = 0x100;
inline constexpr int kTabWidth = 8;

inline constexpr uint8_t kCR = 0x0D;
inline constexpr uint8_t kLF = 0x0A;
inline constexpr uint8_t kTab = 0x09;
inline constexpr uint8_t kEndOfFile = 0x1A;

// A line block bound that does not lie in the loaded line.
inline constexpr int16_t kBeforeLine = -1;
inline constexpr int16_t kAfterLine = 0x7FFF;

// Block-in-line flag bits.
inline constexpr uint8_t kBeginInLine = 0x01;
inline constexpr uint8_t kEndInLine = 0x02;

inline constexpr uint8_t kNoPendingScan = 0xFF;

// A prompt's value: up to N characters and a 0 byte after them once accepted.
template <uint8_t N>
struct EditText {
  static constexpr uint8_t kCapacity = N;
  uint8_t length;
  std::array<uint8_t, N + 1> chars;
};

struct PreviousPosition {
  uint16_t lineStart;
  uint16_t cell;
};

// Find option bits.
inline constexpr uint8_t kFindWholeWords = 0x01;
inline constexpr uint8_t kFindNoAsking = 0x02;
inline constexpr uint8_t kFindIgnoreCase = 0x04;
inline constexpr uint8_t kFindGlobal = 0x08;
inline constexpr uint8_t kFindBackward = 0x10;
inline constexpr uint8_t kFindInBlock = 0x20;
inline constexpr uint8_t kFindSoundsLike = 0x40;
inline constexpr uint8_t kFindReplaceMode = 0x80;

inline constexpr int kBlockFileNameBytes = 64;

// Line ends of a buffer's file: CR LF (and new files), or LF alone, written back so.
inline constexpr uint8_t kDosFile = 0;
inline constexpr uint8_t kLfOnlyFile = 1;

// Positions are offsets from the first text byte.
struct EditorState {
  // Copied from the environment and display records at EngineInit.
  uint8_t DelayFactor;
  std::array<uint8_t, 4> attributes;  // the selected set, indexed by TextAttribute
  std::array<uint8_t, 4> OuterWindow;
  uint8_t snowCheck;
  std::array<char, kDefaultExtBytes> defaultExtension;

  // The text during an edit run: CR at textEnd - 1, the LF sentinel at textEnd.
  uint16_t textEnd;
  // The ControlBlock's block bounds while a run moves them with the text.
  uint16_t blockBegin, blockEnd;

  uint16_t TopLine;
  uint16_t LineStart;
  uint16_t CursorCell;
  uint8_t CursorRow;
  uint8_t FirstColumn;
  bool LineLoaded;
  uint16_t LineBytes;     // text bytes of the loaded line, its CR included
  uint8_t lineEndColumn;  // the column its CR took when it was loaded
  // The running command may change the text; the loaded line was edited. Until a command that may
  // change the text touches a line, storing it keeps it as the text has it, trailing blanks
  // included, so that passing a line never changes it.
  bool commandEdits;
  bool lineEdited;
  // The line was too long for the LineBuffer and the text had no room to split it: the
  // LineBuffer holds its first columns, the text keeps it whole, and it is not edited.
  bool lineHeld;
  bool heldLineReported;  // said once for the text since EngineReset
  uint8_t blockInLine;
  int16_t lineBlockBegin, lineBlockEnd;               // columns, or kBeforeLine / kAfterLine
  std::array<PreviousPosition, 2> PreviousPositions;  // [0] before the last command, [1] older
  std::array<uint16_t, 4> PlaceMarkers;
  uint16_t searchStart, searchEnd;
  std::array<LineCell, kLineBufferBytes> LineBuffer;

  // Display.
  uint8_t lastColumn;             // W: the window's last column, from 0
  uint8_t textRows;               // R: text rows below the status row
  uint8_t windowLeft, windowTop;  // the window's top-left cell on the screen, from 0
  uint8_t cursorScreenColumn;
  uint8_t RedrawFrom;  // first text row still to draw; above textRows: none
  bool windowMoved;
  bool statusDrawn;
  bool messageHeld;
  bool screenOutput;
  uint8_t currentAttribute;
  uint16_t columnShown;   // 0: none
  uint16_t lineShownFor;  // LineStart whose number is shown
  bool lineShown;
  // LF bytes before linesCountedTo, while the text before that position is unchanged.
  bool linesCountValid;
  uint16_t linesCountedTo;
  uint16_t linesCounted;
  uint8_t echoWidth;
  SyntaxLines syntax;

  // Keyboard.
  uint8_t sequenceLength;
  std::array<uint8_t, 3> sequence;
  uint8_t pendingScan;
  uint8_t lockState;
  bool strokeHeld;  // a keystroke read while waiting for a key, kept for the next read
  uint16_t heldStroke;
  bool heldStrokePasted;  // the held keystroke came in a paste
  // The last key byte read came from the keyboard as part of a paste (never from the KeyQueue):
  // the commands of one paste are one step of the undo history.
  bool keyPasted;
  bool spaceDelimiters;  // the space-only delimiter set is selected

  // The line ends of the buffer's file on the host, set by EngineLoad: kDosFile or kLfOnlyFile.
  uint8_t fileLineEnds;
  // The file ended without the end mark 1Ah and is written back so; files that had it, and new
  // files, are written with it.
  bool fileWithoutEndMark;
  // The encoding of the buffer's file, set by EngineLoad: kCp437Text, kUtf8Text or
  // kUtf8BytesText; and whether a kUtf8Text file began with a byte order mark, which is kept off
  // the text and written back before it.
  uint8_t fileEncoding;
  bool fileBom;
  // The file held characters code page 437 lacks: said once, at the next edit run the user types
  // in.
  bool encodingNoticeDue;
  // The character of the last key read that has no code page 437 cell.
  uint32_t typedCodePoint;

  // Find and replace, and the block file prompt.
  EditText<30> FindText;
  EditText<30> ReplaceText;
  EditText<10> OptionsText;
  uint8_t findOptions;
  uint16_t searchPosition;
  uint16_t repeatCount;
  EditText<64> BlockFileText;
  std::array<char, kBlockFileNameBytes> BlockFileName;
};

static_assert(std::is_trivially_copyable_v<EditorState>);
static_assert(std::is_standard_layout_v<EditorState>);
static_assert(sizeof(EditorState) <= kTextStart);

// Pre: cb was filled by EngineInit.
inline EditorState& StateOf(const ControlBlock& cb) {
  return *std::launder(reinterpret_cast<EditorState*>(cb.BufferRef));
}

// The twelve positions that move with the text.
inline std::array<uint16_t*, 12> TrackedPositions(EditorState& st) {
  return {&st.blockBegin,
          &st.blockEnd,
          &st.PlaceMarkers[0],
          &st.PlaceMarkers[1],
          &st.PlaceMarkers[2],
          &st.PlaceMarkers[3],
          &st.TopLine,
          &st.LineStart,
          &st.PreviousPositions[0].lineStart,
          &st.PreviousPositions[1].lineStart,
          &st.searchStart,
          &st.searchEnd};
}

}  // namespace korvan
