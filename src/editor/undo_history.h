// The undo history of one edit buffer: steps of text changes, each a run of records (position,
// the bytes that stood there, the length that stands there now), with the view before and after
// the step. It lives in host memory, beside the buffer, so no buffer is smaller for it; the host
// hands it to the engine with the buffer's ControlBlock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace korvan {

// Where the cursor, the window and the block stood. A cursor cell of kCellFromPosition means the
// cursor is the position itself (a view taken between edit runs).
struct UndoView {
  static constexpr uint16_t kCellFromPosition = 0xFFFF;
  uint16_t lineStart = 0;
  uint16_t cell = 0;
  uint16_t topLine = 0;
  uint8_t firstColumn = 0;
  uint16_t blockBegin = 0, blockEnd = 0;
};

// What kind of command a step came from: runs of typing, of Backspace and of Del on one line
// group into one step.
enum class UndoKind : uint8_t { kTyping, kDeleteLeft, kDeleteRight, kOther, kSplit, kHost };

// One change: at `position`, `oldLength` bytes became `newLength` bytes. The step keeps the old
// bytes while it can be undone and the new ones once it was undone.
struct UndoRecord {
  uint16_t position;
  uint16_t oldLength;
  uint16_t newLength;
  uint32_t offset;  // of its bytes in the step's byte store
};

struct UndoStep {
  uint32_t id = 0;
  UndoKind kind = UndoKind::kOther;
  uint32_t command = 0;  // the command serial that opened it
  // A split of an over-long line made at the cursor's own line: undone alone it would be made
  // again at once, so it is undone and redone with the step below it.
  bool joinsBelow = false;
  UndoView before, after;
  std::vector<UndoRecord> records;
  std::vector<uint8_t> bytes;
  size_t Cost() const;
};

// The engine's bookkeeping beside the steps, for the command in progress and the loaded line.
struct UndoTracking {
  uint32_t command = 0;  // serial of the last command started
  bool active = false;   // a command is running
  UndoKind kind = UndoKind::kOther;
  UndoKind lastKind = UndoKind::kOther;
  UndoView before;  // the view when the command started
  // Lines loaded so far, and when the open step began: a run of typing ends with its line.
  uint32_t lineLoads = 0;
  uint32_t stepLineLoads = 0;
  // The open step (the host's) goes on into the next command.
  bool carry = false;
  // The command running, and the one before it, came in a paste: one paste is one step.
  bool pasted = false;
  bool lastPasted = false;
  // The writers record nothing (a store that recorded the line as a whole, an undo itself).
  bool paused = false;
  // The loaded line as the history holds it, its CR included, when edits in the LineBuffer have
  // been taken into a step but the text does not have them yet.
  bool lineAhead = false;
  uint16_t lineStart = 0;
  std::vector<uint8_t> line;
};

class UndoHistory {
 public:
  static constexpr size_t kDefaultBudget = 1 << 20;
  UndoHistory() = default;

  // Everything forgotten: a new text is in the buffer, and it is the text as its file has it.
  void Clear();
  // Everything forgotten, and the text no longer known to be the saved one.
  void Forget();
  void SetBudget(size_t bytes);

  // The open step, if any: the one changes are being recorded into.
  UndoStep* Open() { return open_ ? &undo_.back() : nullptr; }
  // Opens a step (after closing any open one); the redo steps stay until a change is recorded.
  UndoStep& OpenStep(const UndoView& before, UndoKind kind, uint32_t command);
  void Close(const UndoView& after);

  // Records that `oldLength` bytes at `position` (their bytes at `oldBytes`) become `newLength`
  // bytes, into the open step; a record that touches the last one joins it. Pre: a step is open.
  void Record(uint16_t position, uint16_t oldLength, uint16_t newLength, const uint8_t* oldBytes);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  UndoStep& UndoTop() { return undo_.back(); }
  UndoStep& RedoTop() { return redo_.back(); }
  // The step `k` places below the top, or nil.
  const UndoStep* UndoBelowTop(size_t k) const {
    return k < undo_.size() ? &undo_[undo_.size() - 1 - k] : nullptr;
  }
  const UndoStep* RedoBelowTop(size_t k) const {
    return k < redo_.size() ? &redo_[redo_.size() - 1 - k] : nullptr;
  }
  // The step taken off one list and put on the other; its bytes the caller has swapped.
  void MoveTopToRedo();
  void MoveTopToUndo();

  // The text as it was saved or loaded: the state whose id matches, while that state can still
  // be reached.
  void MarkSaved() { saved_ = StateId(); }
  void ForgetSaved() { saved_ = kNoState; }
  bool AtSaved() const { return saved_ != kNoState && saved_ == StateId(); }

  size_t Cost() const { return cost_; }
  UndoTracking tracking;
  size_t UndoSteps() const { return undo_.size(); }
  size_t RedoSteps() const { return redo_.size(); }

 private:
  static constexpr uint32_t kNoState = 0xFFFFFFFF;
  uint32_t StateId() const { return undo_.empty() ? baseId_ : undo_.back().id; }
  void DropRedo();
  void Recount();
  void KeepBudget();

  size_t budget_ = kDefaultBudget;
  std::deque<UndoStep> undo_;
  std::vector<UndoStep> redo_;
  bool open_ = false;
  // The open step grew past the budget alone: its records go nowhere until it closes.
  bool discarding_ = false;
  uint32_t nextId_ = 1;
  uint32_t baseId_ = 0;  // the state the oldest step starts from
  uint32_t saved_ = 0;
  size_t cost_ = 0;
};

}  // namespace korvan
