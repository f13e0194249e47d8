// The start, command loop and end of an edit run.
#include "editor/edit_loop.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>

#include "editor/command_table.h"
#include "editor/display.h"
#include "editor/edit_run.h"
#include "editor/editing_commands.h"
#include "editor/editor_engine.h"
#include "editor/key_input.h"
#include "editor/movement.h"
#include "editor/status_messages.h"
#include "editor/syntax_lines.h"
#include "editor/text_buffer.h"
#include "editor/undo_steps.h"
#include "platform/machine.h"

namespace korvan {
namespace {

void StartRun(EditRun& run) {
  EditorState& st = run.st;
  ControlBlock& cb = run.cb;
  uint16_t length = std::min(cb.TextLength, cb.TextLimit);
  cb.TextLength = length;
  run.text[length] = kCR;
  run.text[length + 1] = kLF;
  st.textEnd = static_cast<uint16_t>(length + 1);
  st.blockBegin = std::min(cb.BlockBeginOffset, length);
  st.blockEnd = std::min(cb.BlockEndOffset, length);
  st.LineLoaded = false;
  st.spaceDelimiters = false;
  st.commandEdits = false;
  st.messageHeld = false;
  st.echoWidth = 0;
  UndoRunStarts(run);
  SetUpWindow(run);
  run.hostCursor = run.machine.video.GetCursorShape();
  ShowModeCursor(run);
  st.windowMoved = true;
  st.TopLine = LineStartOf(run, std::min(st.TopLine, length));
  // The tracked positions may come from an earlier text the host has since replaced.
  for (uint16_t* tracked : TrackedPositions(st)) *tracked = std::min(*tracked, length);
  st.linesCountValid = false;
  StartSyntaxLines(run);
  st.CursorCell = std::min<uint16_t>(st.CursorCell, kLineCells - 1);
  st.FirstColumn = static_cast<uint8_t>(std::min<int>(st.FirstColumn, st.CursorCell));
  GoToPosition(run, cb.CursorOffset);
}

// Hands the text back: false when the line could not be stored (no room), and the run goes on.
bool EndRun(EditRun& run) {
  EditorState& st = run.st;
  ControlBlock& cb = run.cb;
  DrawPendingRows(run, false);
  if (!KeyWaiting(run)) UpdateStatusRow(run);
  uint16_t cursor = CursorTextPosition(st);
  if (StoreLine(run) != Flow::kContinue) return false;
  run.machine.video.SetCursor(24, 1);
  run.machine.video.SetCursorShape(run.hostCursor);
  cb.TextLength = static_cast<uint16_t>(st.textEnd - 1);
  run.text[cb.TextLength] = kEndOfFile;
  cb.CursorOffset = std::min(cursor, cb.TextLength);
  cb.BlockBeginOffset = std::min(st.blockBegin, cb.TextLength);
  cb.BlockEndOffset = std::min(st.blockEnd, cb.TextLength);
  UndoRunEnds(run);
  return true;
}

// Keys the host queued: a run that draws a window and ends, or works on the host's command.
bool QueuedKeysWaiting(const EditRun& run) {
  return run.cb.KeyQueueRef != nullptr && run.cb.KeyQueueRef[0] != 0;
}

// Waits until a key is waiting without taking it from the keyboard's point of view: the
// keystroke read is kept for the next read.
void WaitForWaitingKey(EditRun& run) {
  if (KeyWaiting(run)) return;
  run.st.heldStroke = run.machine.keyboard.ReadKey();
  run.st.heldStrokePasted = run.machine.keyboard.LastReadPasted();
  run.st.strokeHeld = true;
}

// Commands that change the loaded line in the LineBuffer. A held line cannot take them: it is
// edited once the text has room to split it (Delete line and Delete to end of line work on the
// text and make that room).
bool EditsLineBuffer(const EditRun& run, const Command& command) {
  if (command.kind == Command::kCharacter || command.kind == Command::kWideCharacter) return true;
  if (command.kind != Command::kSlot) return false;
  switch (command.value) {
    case 0:  // New line, in insert mode
      return (run.cb.ModeFlags & kInsertMode) != 0;
    case 29:  // Insert line
    case 32:  // Delete word right
    case 33:  // Delete character
    case 34:  // Delete left character
    case 51:  // Tab
    case 62:  // Insert control character
      return true;
    default:
      return false;
  }
}

Flow RunCommandBody(EditRun& run, const Command& command) {
  EditorState& st = run.st;
  st.commandEdits = false;
  if (st.LineLoaded && st.lineHeld && EditsLineBuffer(run, command)) {
    return FailWith(run, "ERROR: Out of space");
  }
  switch (command.kind) {
    case Command::kEndRun:
      return Flow::kEndRun;
    case Command::kCharacter:
      return TypeKeyCharacter(run, command.value);
    case Command::kWideCharacter:
      return TypeWideCharacter(run);
    case Command::kIgnored:
      return Flow::kContinue;
    case Command::kSlot:
      break;
  }
  st.PreviousPositions[1] = st.PreviousPositions[0];
  st.PreviousPositions[0] = {st.LineStart, st.CursorCell};
  CommandHandler handler = CommandFor(command.value);
  return handler != nullptr ? handler(run) : Flow::kContinue;
}

Flow RunCommand(EditRun& run, const Command& command) {
  UndoCommandStarts(run, command);
  Flow flow = RunCommandBody(run, command);
  UndoCommandEnds(run);
  return flow;
}

}  // namespace

uint16_t RunEditRun(EditorEngine& engine, ControlBlock& cb) {
  EditorState& st = StateOf(cb);
  EditRun run{engine.machine, engine.keyTables, cb, st, cb.TextRef};
  struct Active {
    EditorEngine& engine;
    EditRun* outer;
    int failures = std::uncaught_exceptions();
    ~Active() {
      // A failure that leaves the run puts the line being edited back into the buffer, so that
      // the unsaved work written out afterwards holds it.
      if (std::uncaught_exceptions() > failures) HandBackRunText(engine);
      engine.activeRun = outer;
    }
  } active{engine, engine.activeRun};
  engine.activeRun = &run;
  StartRun(run);
  for (;;) {
    if (!st.LineLoaded) LoadAndDrawLine(run);
    if (st.LineBuffer[st.CursorCell] == kFillerCell) {
      CharacterRight(run);
      continue;
    }
    // Nor inside a UTF-8 character kept as bytes, where typing would cut it: on its first byte.
    if (const int first = CharacterAt(st, st.CursorCell).first; first != st.CursorCell) {
      st.CursorCell = static_cast<uint16_t>(first);
      KeepColumnVisible(run);
      continue;
    }
    DrawPendingRows(run, true);
    if (st.encodingNoticeDue && !QueuedKeysWaiting(run)) {
      st.encodingNoticeDue = false;
      ShowWarning(run, "Characters outside code page 437 are shown as bytes");
    }
    if (st.messageHeld) {
      WaitForWaitingKey(run);
      // A message said during a paste stays while the rest of the paste goes in.
      st.messageHeld = !st.strokeHeld && run.machine.keyboard.NextIsPasted();
    }
    EraseEcho(run);
    if (!st.messageHeld) UpdateStatusRow(run);
    if (RunCommand(run, ReadCommand(run)) == Flow::kEndRun && EndRun(run)) return run.exitCode;
  }
}

namespace {

// The line being edited as a store would put it in the text: its last column, the bytes it
// takes with its CR, and the text end afterwards; false when it cannot go back (no line, a line
// kept whole in a full buffer, no room, or a broken state on a failure, where moving the rest of
// the text would run outside the buffer).
struct LineHandBack {
  int endColumn = 0;
  uint16_t bytes = 0;
  uint32_t newEnd = 0;
};
bool LineToHandBack(const EditorState& st, const ControlBlock& cb, LineHandBack& line) {
  if (!st.LineLoaded || st.lineHeld) return false;
  line.endColumn = StoreEndColumn(st, ContentEnd(st));
  line.bytes = static_cast<uint16_t>(PositionOfColumn(st, line.endColumn) - st.LineStart + 1);
  line.newEnd = uint32_t{st.textEnd} + line.bytes - st.LineBytes;
  return line.newEnd <= cb.TextLimit && st.LineStart + st.LineBytes <= st.textEnd + 1u;
}

template <typename Out>
Out StoredLineCells(const EditorState& st, int endColumn, Out out) {
  for (int c = 0; c < endColumn; ++c) {
    if (st.LineBuffer[c] != kFillerCell) *out++ = static_cast<uint8_t>(st.LineBuffer[c]);
  }
  *out++ = kCR;
  return out;
}

}  // namespace

void HandBackRunText(EditorEngine& engine) {
  EditRun* run = engine.activeRun;
  if (run == nullptr) return;
  ControlBlock& cb = run->cb;
  EditorState& st = run->st;
  if (LineHandBack line; LineToHandBack(st, cb, line)) {
    uint8_t* text = run->text;
    std::memmove(text + st.LineStart + line.bytes, text + st.LineStart + st.LineBytes,
                 st.textEnd + 1u - (st.LineStart + st.LineBytes));
    StoredLineCells(st, line.endColumn, text + st.LineStart);
    st.textEnd = static_cast<uint16_t>(line.newEnd);
    st.LineLoaded = false;
  }
  cb.TextLength = static_cast<uint16_t>(st.textEnd - 1);
  run->text[cb.TextLength] = kEndOfFile;
}

std::vector<uint8_t> TextWithRunLine(const EditorEngine& engine, const ControlBlock& cb) {
  const EditRun* run = engine.activeRun;
  if (run == nullptr || &run->cb != &cb) return {cb.TextRef, cb.TextRef + cb.TextLength};
  const EditorState& st = run->st;
  const uint8_t* text = run->text;
  LineHandBack line;
  if (!LineToHandBack(st, cb, line)) return {text, text + (st.textEnd - 1)};
  std::vector<uint8_t> out(text, text + st.LineStart);
  out.reserve(line.newEnd + 1);
  StoredLineCells(st, line.endColumn, std::back_inserter(out));
  out.insert(out.end(), text + st.LineStart + st.LineBytes, text + st.textEnd + 1);
  out.resize(line.newEnd - 1);
  return out;
}

}  // namespace korvan
