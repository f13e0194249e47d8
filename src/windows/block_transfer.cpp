// Copying and moving blocks between windows: the bytes go from one buffer to the other by the
// host (through the heap when both live in EMS, since only one is reachable at a time), and the
// engine's own move command brings them from the end of the text to the cursor.
#include "windows/block_transfer.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_state.h"
#include "editor/engine_interface.h"
#include "editor/text_buffer.h"
#include "editor/text_encoding.h"
#include "editor/undo_steps.h"
#include "platform/machine.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"
#include "windows/ems_buffers.h"
#include "windows/window_list.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// Ctrl-K V brings the block appended behind the text to the cursor; Ctrl-K Q ends the run.
constexpr char kPlaceAppendedBlock[] = "\x0bV\x0bQ";
constexpr char kCopyBlockKeys[] = "\x0b\x03";
constexpr char kMoveBlockKeys[] = "\x0b\x16";

void Notice(Ui& ui, const char* line1, const char* line2 = nullptr) {
  ClearMessageText(ui);
  ui.messageText[1] = line1;
  if (line2 != nullptr) ui.messageText[2] = line2;
  MessageBox(ui, 2);
}

int ListLineOf(const WindowTable& t, int n, int lines) {
  for (int line = 1; line <= lines; ++line) {
    if (t.listWindow[static_cast<size_t>(line)] == n) return line;
  }
  return 1;
}

void RaiseModeWord(WindowTable& t, ModeWordPassMarker& marker) {
  CurrentControlBlock(t).ModeFlags = kRaisedModeWord;
  marker = {static_cast<uint8_t>(t.Current()), true};
}

enum class Copied { kDone, kUnreachable, kLowMemory };

// The source block's bytes to `target` in the current window's text, and the encoding of the
// source's file. Pre: the current window is mapped when it lives in EMS.
Copied CopyBytes(WindowTable& t, int source, uint16_t begin, uint16_t size, uint8_t* target,
                 uint8_t& encoding) {
  if (!IsEmsWindow(t, source)) {
    std::memcpy(target, t.controlBlock[source]->TextRef + begin, size);
    encoding = StateOf(*t.controlBlock[source]).fileEncoding;
    return Copied::kDone;
  }
  int current = t.Current();
  if (t.mappedEmsWindow != source && !MapEmsBuffer(t, source, true)) return Copied::kUnreachable;
  encoding = StateOf(*t.controlBlock[source]).fileEncoding;
  const uint8_t* from = t.controlBlock[source]->TextRef + begin;
  if (!IsEmsWindow(t, current)) {
    std::memcpy(target, from, size);
    return Copied::kDone;
  }
  HeapArena& heap = t.machine.heap;
  if (heap.LargestFree() <= size) return Copied::kLowMemory;
  uint8_t* carried = heap.Allocate(size);
  if (carried == nullptr) return Copied::kLowMemory;
  std::memcpy(carried, from, size);
  bool reached = MapEmsBuffer(t, current, true);
  if (reached) std::memcpy(target, carried, size);
  heap.Free(carried);
  return reached ? Copied::kDone : Copied::kUnreachable;
}

}  // namespace

void BlockTransferCommand(WindowTable& t, bool move, ModeWordPassMarker& marker,
                          std::string& queuedKeys) {
  Ui& ui = t.ui;
  int lines = WindowList(t, kListMarkedBlock);
  if (lines == 0) {
    Notice(ui, "No marked block");
    return;
  }
  ui.messageText[0] = move ? " File to move from " : " File to copy from ";
  int choice = ChoiceBox(ui, ListLineOf(t, t.Current(), lines), true, false);
  if (choice == 0) return;
  int source = t.listWindow[static_cast<size_t>(choice)];
  if (source == t.Current()) {
    RaiseModeWord(t, marker);
    queuedKeys = move ? kMoveBlockKeys : kCopyBlockKeys;
  } else if (move) {
    MoveBlockFromWindow(t, source, marker);
  } else {
    CopyBlockFromWindow(t, source, marker);
  }
}

bool CopyBlockFromWindow(WindowTable& t, int source, ModeWordPassMarker& marker) {
  int current = t.Current();
  SaveWindowState(t, current);
  if (IsLive(t, source)) SaveWindowState(t, source);
  EditWindow s = t.Window(source);
  if (s.BlockEnd() <= s.BlockBegin()) return false;
  auto size = static_cast<uint16_t>(s.BlockEnd() - s.BlockBegin());
  ControlBlock& d = *t.controlBlock[current];
  // The engine's move makes room for the block at the cursor before it takes the appended
  // copy away, so the text must hold the block twice for a moment.
  int room = d.TextLimit - d.TextLength - 1;
  if (room <= size || room < 2 * size) {
    Notice(t.ui, "Not enough room in the edit buffer", "for the marked block.");
    return false;
  }
  int mappedAtStart = t.mappedEmsWindow;
  uint8_t encoding = kCp437Text;
  Copied copied = CopyBytes(t, source, s.BlockBegin(), size, d.TextRef + d.TextLength, encoding);
  if (mappedAtStart != 0 && t.mappedEmsWindow != mappedAtStart) {
    MapEmsBuffer(t, mappedAtStart, true);
  }
  if (copied == Copied::kUnreachable) ReportAccessError(t.ui, s.FileName());
  if (copied == Copied::kLowMemory) ReportLowMemory(t.ui);
  if (copied != Copied::kDone) return false;
  // Between files of different encodings the characters are carried, not the bytes.
  size_t length = size;
  Conversion converted = ConvertText(d.TextRef + d.TextLength, length, static_cast<size_t>(room),
                                     encoding, StateOf(d).fileEncoding);
  if (converted == Conversion::kNoCell) {
    Notice(t.ui, "The block has characters outside code page 437,",
           "which this file keeps as cells.");
    return false;
  }
  if (converted == Conversion::kNoRoom || static_cast<size_t>(room) < 2 * length) {
    Notice(t.ui, "Not enough room in the edit buffer", "for the marked block.");
    return false;
  }
  size = static_cast<uint16_t>(length);

  // The block appended and the engine's move of it to the cursor are one step of this window.
  UndoOpenHostStep(d, true);
  UndoRecordHostChange(d, d.TextLength, 0, size);
  d.BlockBeginOffset = d.TextLength;
  d.TextLength = static_cast<uint16_t>(d.TextLength + size);
  d.BlockEndOffset = d.TextLength;
  d.TextRef[d.TextLength] = kEndOfFile;
  d.ModeFlags = kRaisedModeWord;
  EngineEdit(t.engine, d, kPlaceAppendedBlock);
  RaiseModeWord(t, marker);
  MarkModified(d);
  return true;
}

void MoveBlockFromWindow(WindowTable& t, int source, ModeWordPassMarker& marker) {
  if (!CopyBlockFromWindow(t, source, marker)) return;
  bool ems = IsEmsWindow(t, source);
  if (ems && t.mappedEmsWindow != source && !MapEmsBuffer(t, source, true)) return;
  ControlBlock& s = *t.controlBlock[source];
  EditWindow w = t.Window(source);
  uint16_t begin = w.BlockBegin(), end = w.BlockEnd();
  UndoOpenHostStep(s, false);
  UndoRecordHostChange(s, begin, static_cast<uint16_t>(end - begin), 0);
  // The bytes after the block, its terminator included, close up over it.
  std::memmove(s.TextRef + begin, s.TextRef + end, s.TextLength - end + 1u);
  s.TextLength = static_cast<uint16_t>(s.TextLength - (end - begin));
  // The window's top line, place markers and other kept positions move with the text, as the
  // engine's own deletion moves them: the window shows what it showed.
  TrackRemoval(StateOf(s), begin, static_cast<uint16_t>(end - begin));
  s.BlockBeginOffset = begin;
  s.BlockEndOffset = begin;
  MarkModified(s);
  w.SetBlockEnd(begin);
  w.SetModified(1);
  // The cursor stays on its text: after the block it moves back with it, inside it goes to
  // where the block was.
  auto follow = [begin, end](uint16_t at) {
    return static_cast<uint16_t>(at >= end ? at - (end - begin) : std::min(at, begin));
  };
  s.CursorOffset = follow(s.CursorOffset);
  w.SetCursorPos(follow(w.CursorPos()));
  UndoCloseHostStep(s);
  if (ems && IsEmsWindow(t, t.Current())) MapEmsBuffer(t, t.Current(), true);
}

}  // namespace korvan
