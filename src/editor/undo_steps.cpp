// Step boundaries, recording and the Undo and Redo commands. The history holds the text as it
// would be with the loaded line stored: edits of the LineBuffer are taken into the step they
// belong to at the next command boundary, although the text gets them only when the line is
// stored, so that typing and a word deleted on the same line are two steps.
#include "editor/undo_steps.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "editor/display.h"
#include "editor/editor_state.h"
#include "editor/key_input.h"
#include "editor/movement.h"
#include "editor/status_messages.h"
#include "editor/text_buffer.h"
#include "editor/undo_history.h"

namespace korvan {
namespace {

constexpr int kDeleteCharacterSlot = 33;
constexpr int kDeleteLeftSlot = 34;
constexpr int kTabSlot = 51;
constexpr int kControlCharSlot = 62;

// The bytes StoreLine writes for the loaded line with its content end: the cells and the CR.
uint16_t StoredBytes(const EditorState& st, uint8_t* out) {
  const int end = StoreEndColumn(st, ContentEnd(st));
  uint16_t n = 0;
  for (int c = 0; c < end; ++c) {
    if (st.LineBuffer[c] != kFillerCell) out[n++] = static_cast<uint8_t>(st.LineBuffer[c]);
  }
  out[n++] = kCR;
  return n;
}

// The loaded line as the history holds it.
std::span<const uint8_t> HistoryLine(const EditRun& run, const UndoHistory& h) {
  if (h.tracking.lineAhead) return h.tracking.line;
  return {run.text + run.st.LineStart, run.st.LineBytes};
}

// A text position as the history counts it: after the loaded line, moved by what the history
// holds of the line beyond the text.
uint16_t HistoryPosition(const EditRun& run, const UndoHistory& h, uint16_t position) {
  const EditorState& st = run.st;
  if (!h.tracking.lineAhead || position < st.LineStart + st.LineBytes) return position;
  return static_cast<uint16_t>(position + h.tracking.line.size() - st.LineBytes);
}

UndoView CaptureView(const EditRun& run, const UndoHistory& h) {
  const EditorState& st = run.st;
  UndoView view;
  view.lineStart = st.LineStart;
  view.cell = st.CursorCell;
  view.topLine = HistoryPosition(run, h, st.TopLine);
  view.firstColumn = st.FirstColumn;
  auto bound = [&](int16_t column, uint16_t position) {
    if (st.LineLoaded && IsLineColumn(column)) {
      const int end = st.lineHeld ? st.lineEndColumn : StoreEndColumn(st, ContentEnd(st));
      return PositionOfColumn(st, std::min<int>(column, end));
    }
    return HistoryPosition(run, h, position);
  };
  view.blockBegin = bound(st.lineBlockBegin, st.blockBegin);
  view.blockEnd = bound(st.lineBlockEnd, st.blockEnd);
  return view;
}

void EnsureOpen(UndoHistory& h) {
  UndoTracking& t = h.tracking;
  if (h.Open() != nullptr) return;
  h.OpenStep(t.before, t.active ? t.kind : UndoKind::kOther, t.command);
  t.stepLineLoads = t.lineLoads;
}

// Takes the edits of the loaded line since the last boundary into the open step.
void SyncLine(EditRun& run, UndoHistory& h) {
  const EditorState& st = run.st;
  UndoTracking& t = h.tracking;
  if (!st.LineLoaded || st.lineHeld || (!st.lineEdited && !t.lineAhead)) return;
  uint8_t bytes[kLineCells + 1];
  const uint16_t n = StoredBytes(st, bytes);
  std::span<const uint8_t> old = HistoryLine(run, h);
  if (old.size() == n && std::equal(old.begin(), old.end(), bytes)) return;
  EnsureOpen(h);
  h.Record(st.LineStart, static_cast<uint16_t>(old.size()), n, old.data());
  t.line.assign(bytes, bytes + n);
  t.lineStart = st.LineStart;
  t.lineAhead = true;
}

bool RunKind(UndoKind kind) {
  return kind == UndoKind::kTyping || kind == UndoKind::kDeleteLeft ||
         kind == UndoKind::kDeleteRight;
}

UndoKind KindOf(const EditRun& run, const Command& command) {
  if (command.kind == Command::kCharacter) return UndoKind::kTyping;
  switch (command.value) {
    case kControlCharSlot:
      return UndoKind::kTyping;
    case kTabSlot:
      return (run.cb.ModeFlags & kFixedTabsMode) ? UndoKind::kTyping : UndoKind::kOther;
    case kDeleteCharacterSlot:
      return UndoKind::kDeleteRight;
    case kDeleteLeftSlot:
      // In column 0 it joins the line to the one above: a step of its own.
      return run.st.CursorCell == 0 ? UndoKind::kOther : UndoKind::kDeleteLeft;
    default:
      return UndoKind::kOther;
  }
}

// Replaces `removed` bytes at `position` by `inserted` bytes from `bytes`, moving the tracked
// positions as an edit would.
void ReplaceRegion(EditRun& run, uint16_t position, uint16_t removed, const uint8_t* bytes,
                   uint16_t inserted) {
  EditorState& st = run.st;
  std::memmove(run.text + position + inserted, run.text + position + removed,
               st.textEnd + 1u - (position + removed));
  if (inserted > 0) std::memcpy(run.text + position, bytes, inserted);
  st.textEnd = static_cast<uint16_t>(st.textEnd + inserted - removed);
  TrackRemoval(st, position, removed);
  TrackInsertion(st, position, inserted);
}

// Whether the records of `steps` apply to the text in turn (backwards when undoing), each within
// the text and the whole within TextLimit; `fits` tells the room apart from a history that does
// not match the text.
bool CheckSteps(const EditRun& run, std::span<const UndoStep* const> steps, bool back, bool& fits) {
  int64_t length = run.st.textEnd;  // the text and the run's CR, which a last line's record holds
  int64_t peak = length;
  for (const UndoStep* step : steps) {
    const size_t n = step->records.size();
    for (size_t i = 0; i < n; ++i) {
      const UndoRecord& r = step->records[back ? n - 1 - i : i];
      const int64_t present = back ? r.newLength : r.oldLength;
      const int64_t coming = back ? r.oldLength : r.newLength;
      if (r.position + present > length) return false;
      length += coming - present;
      peak = std::max(peak, length);
    }
  }
  fits = peak <= run.cb.TextLimit;
  return true;
}

// Applies one step (its records backwards when undoing) and keeps the bytes it replaced.
void ApplyStep(EditRun& run, UndoStep& step, bool back) {
  std::vector<uint8_t> replaced;
  const size_t n = step.records.size();
  for (size_t i = 0; i < n; ++i) {
    UndoRecord& r = step.records[back ? n - 1 - i : i];
    const uint16_t present = back ? r.newLength : r.oldLength;
    const uint16_t coming = back ? r.oldLength : r.newLength;
    const uint32_t from = r.offset;
    r.offset = static_cast<uint32_t>(replaced.size());
    replaced.insert(replaced.end(), run.text + r.position, run.text + r.position + present);
    ReplaceRegion(run, r.position, present, step.bytes.data() + from, coming);
  }
  step.bytes = std::move(replaced);
}

Flow RestoreView(EditRun& run, const UndoView& view) {
  EditorState& st = run.st;
  const uint16_t last = TextEndCr(run);
  st.blockBegin = std::min(view.blockBegin, last);
  st.blockEnd = std::min(view.blockEnd, last);
  for (PreviousPosition& p : st.PreviousPositions) p.lineStart = LineStartOf(run, p.lineStart);
  st.TopLine = LineStartOf(run, std::min(view.topLine, last));
  st.FirstColumn = view.firstColumn;
  RedrawAllRows(run);
  if (view.cell == UndoView::kCellFromPosition) return GoToPosition(run, view.lineStart);
  st.LineStart = LineStartOf(run, std::min(view.lineStart, last));
  PlaceWindow(run);
  LoadAndDrawLine(run);
  st.CursorCell = std::min<uint16_t>(view.cell, kLineCells - 1);
  KeepColumnVisible(run);
  return Flow::kContinue;
}

// Undo (back) or Redo: the step, with the split that goes with it, taken back or made again.
Flow Travel(EditRun& run, bool back) {
  UndoHistory* h = run.cb.UndoRef;
  const char* nothing = back ? "Nothing to undo" : "Nothing to redo";
  if (h == nullptr) {
    ShowWarning(run, nothing);
    return Flow::kContinue;
  }
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  h->Close(CaptureView(run, *h));
  std::vector<const UndoStep*> steps;
  if (back) {
    if (const UndoStep* top = h->UndoBelowTop(0)) {
      steps.push_back(top);
      if (top->joinsBelow) steps.push_back(h->UndoBelowTop(1));
    }
  } else if (const UndoStep* top = h->RedoBelowTop(0)) {
    steps.push_back(top);
    const UndoStep* split = h->RedoBelowTop(1);
    if (split != nullptr && split->joinsBelow) steps.push_back(split);
  }
  if (steps.empty() || steps.back() == nullptr) {
    ShowWarning(run, nothing);
    return Flow::kContinue;
  }
  bool fits = false;
  if (!CheckSteps(run, steps, back, fits)) {
    // A history that does not match the text is no use: it goes.
    h->Forget();
    ShowWarning(run, nothing);
    return Flow::kContinue;
  }
  if (!fits) return FailWith(run, "ERROR: Out of space");
  UndoView view;
  for (size_t i = 0; i < steps.size(); ++i) {
    UndoStep& step = back ? h->UndoTop() : h->RedoTop();
    ApplyStep(run, step, back);
    view = back ? step.before : step.after;
    if (back) {
      h->MoveTopToRedo();
    } else {
      h->MoveTopToUndo();
    }
  }
  run.cb.ModifiedFlag |= 1;
  if (h->AtSaved()) run.cb.ModifiedFlag = 0;
  WarnIfLittleRoom(run, run.st.textEnd);
  return RestoreView(run, view);
}

UndoView HostView(const ControlBlock& cb) {
  const EditorState& st = StateOf(cb);
  UndoView view;
  view.lineStart = cb.CursorOffset;
  view.cell = UndoView::kCellFromPosition;
  view.topLine = st.TopLine;
  view.firstColumn = st.FirstColumn;
  view.blockBegin = cb.BlockBeginOffset;
  view.blockEnd = cb.BlockEndOffset;
  return view;
}

}  // namespace

void UndoCommandStarts(EditRun& run, const Command& command) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr || command.kind == Command::kEndRun || command.kind == Command::kIgnored) {
    return;
  }
  UndoTracking& t = h->tracking;
  const UndoKind kind = KindOf(run, command);
  ++t.command;
  UndoStep* open = h->Open();
  const bool pasted = run.st.keyPasted;
  const bool typingRun = !pasted && !t.lastPasted && RunKind(kind) && open != nullptr &&
                         open->kind == kind && t.lastKind == kind &&
                         t.stepLineLoads == t.lineLoads && run.st.LineLoaded;
  const bool continues = open != nullptr && (t.carry || (pasted && t.lastPasted) || typingRun);
  // A run of typing goes on in its step: the line is taken in when the run ends.
  if (!continues) {
    SyncLine(run, *h);
    open = h->Open();
  }
  t.carry = false;
  t.before = CaptureView(run, *h);
  if (open != nullptr && !continues) h->Close(t.before);
  if (continues) open->command = t.command;
  t.kind = kind;
  t.pasted = pasted;
  t.active = true;
}

void UndoCommandEnds(EditRun& run) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr || !h->tracking.active) return;
  UndoTracking& t = h->tracking;
  // A command that edited only the LineBuffer has its step from now on; its bytes come in at
  // the next boundary or when the line is stored.
  if (run.st.commandEdits && run.st.LineLoaded && h->Open() == nullptr) {
    h->OpenStep(t.before, t.kind, t.command);
    t.stepLineLoads = t.lineLoads;
  }
  t.lastKind = t.kind;
  t.lastPasted = t.pasted;
  t.active = false;
}

void UndoRunStarts(EditRun& run) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr) return;
  h->tracking.lineAhead = false;
  h->tracking.active = false;
  h->tracking.lastPasted = false;
  // The host marked the buffer changed at the saved text (a cleared buffer): from here on
  // nobody can tell that the text is the saved one.
  if (run.cb.ModifiedFlag != 0 && h->AtSaved()) h->ForgetSaved();
}

void UndoRunEnds(EditRun& run) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr) return;
  h->Close(CaptureView(run, *h));
  h->tracking.carry = false;
  h->tracking.active = false;
  h->tracking.lineAhead = false;
}

void UndoRecordChange(EditRun& run, uint16_t position, uint16_t oldLength, uint16_t newLength) {
  UndoRecordChange(run, position, oldLength, newLength, run.text + position);
}

void UndoRecordChange(EditRun& run, uint16_t position, uint16_t oldLength, uint16_t newLength,
                      const uint8_t* oldBytes) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr || h->tracking.paused) return;
  const EditorState& st = run.st;
  if (h->tracking.lineAhead) {
    const bool beforeLine = position + oldLength <= st.LineStart;
    const bool afterLine = position >= st.LineStart + st.LineBytes;
    if (!st.LineLoaded || !(beforeLine || afterLine)) {
      // The text changes under a line whose edits the history holds ahead of it: the two no
      // longer match, and undoing is given up rather than made wrong.
      h->Forget();
      return;
    }
    position = HistoryPosition(run, *h, position);
  }
  EnsureOpen(*h);
  h->Record(position, oldLength, newLength, oldBytes);
}

UndoLineStore::UndoLineStore(EditRun& run, int endColumn) : run_(run), history_(run.cb.UndoRef) {
  // A line no command edited is stored as it stands unless blanks up to the cursor are added.
  const bool same = !run.st.lineEdited && endColumn <= run.st.lineEndColumn;
  if (history_ == nullptr || history_->tracking.paused || (same && !history_->tracking.lineAhead)) {
    history_ = nullptr;
    return;
  }
  std::span<const uint8_t> old = HistoryLine(run, *history_);
  oldLength_ = static_cast<uint16_t>(std::min(old.size(), old_.size()));
  std::copy_n(old.begin(), oldLength_, old_.begin());
  history_->tracking.paused = true;
}

UndoLineStore::~UndoLineStore() {
  if (history_ != nullptr) history_->tracking.paused = false;
}

void UndoLineStore::Stored(uint16_t length) {
  if (history_ == nullptr) return;
  const uint8_t* now = run_.text + run_.st.LineStart;
  UndoTracking& t = history_->tracking;
  t.lineAhead = false;
  if (length == oldLength_ && std::equal(now, now + length, old_.begin())) return;
  EnsureOpen(*history_);
  history_->Record(run_.st.LineStart, oldLength_, length, old_.data());
}

void UndoLineLoaded(EditRun& run) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr) return;
  ++h->tracking.lineLoads;
  if (h->tracking.lineAhead && h->tracking.lineStart != run.st.LineStart) h->Forget();
}

void UndoSplitStarts(EditRun& run) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr || h->tracking.paused) return;
  UndoTracking& t = h->tracking;
  const UndoStep* open = h->Open();
  // Within a command that already changed the text, or the host's step, the split is theirs.
  if (open != nullptr && (t.carry || (t.active && open->command == t.command))) return;
  const UndoView now = CaptureView(run, *h);
  const UndoView before = t.active ? t.before : now;
  UndoStep& step = h->OpenStep(before, UndoKind::kSplit, t.command);
  step.joinsBelow = before.lineStart == run.st.LineStart;
  t.stepLineLoads = t.lineLoads;
}

void UndoSplitEnds(EditRun& run) {
  UndoHistory* h = run.cb.UndoRef;
  if (h == nullptr) return;
  const UndoStep* open = h->Open();
  if (open != nullptr && open->kind == UndoKind::kSplit) h->Close(CaptureView(run, *h));
}

Flow UndoCommand(EditRun& run) {
  return Travel(run, true);
}

Flow RedoCommand(EditRun& run) {
  return Travel(run, false);
}

void UndoOpenHostStep(ControlBlock& cb, bool intoNextCommand) {
  UndoHistory* h = cb.UndoRef;
  if (h == nullptr) return;
  const UndoView view = HostView(cb);
  h->OpenStep(view, UndoKind::kHost, h->tracking.command);
  h->tracking.carry = intoNextCommand;
}

void UndoRecordHostChange(ControlBlock& cb, uint16_t position, uint16_t oldLength,
                          uint16_t newLength) {
  UndoHistory* h = cb.UndoRef;
  if (h == nullptr || h->Open() == nullptr) return;
  h->Record(position, oldLength, newLength, cb.TextRef + position);
}

void UndoCloseHostStep(ControlBlock& cb) {
  UndoHistory* h = cb.UndoRef;
  if (h == nullptr || h->tracking.carry) return;
  h->Close(HostView(cb));
}

}  // namespace korvan
