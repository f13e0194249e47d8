// The steps of an undo history, the joining of touching records, and the budget.
#include "editor/undo_history.h"

#include <algorithm>

namespace korvan {

size_t UndoStep::Cost() const {
  return sizeof(UndoStep) + records.size() * sizeof(UndoRecord) + bytes.size();
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  open_ = discarding_ = false;
  baseId_ = saved_ = nextId_++;
  cost_ = 0;
  tracking.lineAhead = tracking.carry = tracking.paused = false;
}

void UndoHistory::Forget() {
  Clear();
  saved_ = kNoState;
}

void UndoHistory::SetBudget(size_t bytes) {
  budget_ = bytes;
  KeepBudget();
}

UndoStep& UndoHistory::OpenStep(const UndoView& before, UndoKind kind, uint32_t command) {
  if (open_) Close(before);
  UndoStep& step = undo_.emplace_back();
  step.id = nextId_++;
  step.kind = kind;
  step.command = command;
  step.before = step.after = before;
  cost_ += step.Cost();
  open_ = true;
  return step;
}

void UndoHistory::Close(const UndoView& after) {
  if (!open_) return;
  open_ = false;
  UndoStep& step = undo_.back();
  step.after = after;
  if (discarding_) {
    // Its changes stay in the text untracked: undoing stops at the text after it.
    discarding_ = false;
    baseId_ = step.id;
    cost_ -= step.Cost();
    undo_.pop_back();
    return;
  }
  if (step.records.empty()) {
    // A command that changed nothing leaves no step; the state is the one before it.
    cost_ -= step.Cost();
    undo_.pop_back();
  }
}

void UndoHistory::DropRedo() {
  for (const UndoStep& step : redo_) cost_ -= step.Cost();
  redo_.clear();
}

void UndoHistory::Record(uint16_t position, uint16_t oldLength, uint16_t newLength,
                         const uint8_t* oldBytes) {
  if (!open_ || discarding_ || (oldLength == 0 && newLength == 0)) return;
  DropRedo();
  UndoStep& step = undo_.back();
  cost_ -= step.Cost();
  const uint32_t end = uint32_t{position} + oldLength;
  UndoRecord* last = step.records.empty() ? nullptr : &step.records.back();
  if (last != nullptr && position <= last->position + last->newLength && end >= last->position) {
    // The change touches what the last record made: the two become one record over both, whose
    // old bytes are the last record's and those of the change that lay outside it.
    const uint32_t lastEnd = uint32_t{last->position} + last->newLength;
    if (position < last->position) {
      const size_t before = last->position - position;
      step.bytes.insert(step.bytes.begin() + last->offset, oldBytes, oldBytes + before);
      last->oldLength = static_cast<uint16_t>(last->oldLength + before);
    }
    if (end > lastEnd) {
      const size_t from = lastEnd - position;
      step.bytes.insert(step.bytes.end(), oldBytes + from, oldBytes + oldLength);
      last->oldLength = static_cast<uint16_t>(last->oldLength + (end - lastEnd));
    }
    const uint32_t lo = std::min<uint32_t>(position, last->position);
    const uint32_t hi = std::max(end, lastEnd);
    last->position = static_cast<uint16_t>(lo);
    last->newLength = static_cast<uint16_t>(hi - lo + newLength - oldLength);
    if (last->oldLength == 0 && last->newLength == 0) step.records.pop_back();
  } else {
    step.records.push_back(
        {position, oldLength, newLength, static_cast<uint32_t>(step.bytes.size())});
    step.bytes.insert(step.bytes.end(), oldBytes, oldBytes + oldLength);
  }
  cost_ += step.Cost();
  KeepBudget();
}

void UndoHistory::MoveTopToRedo() {
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  open_ = false;
  Recount();
}

void UndoHistory::MoveTopToUndo() {
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  Recount();
}

// The bytes of a step moved between the lists were swapped for the other side's.
void UndoHistory::Recount() {
  cost_ = 0;
  for (const UndoStep& step : undo_) cost_ += step.Cost();
  for (const UndoStep& step : redo_) cost_ += step.Cost();
  KeepBudget();
}

void UndoHistory::KeepBudget() {
  while (cost_ > budget_) {
    const size_t closed = undo_.size() - (open_ ? 1 : 0);
    if (closed > 0) {
      // The oldest step goes: the text after it is where undoing now stops.
      baseId_ = undo_.front().id;
      cost_ -= undo_.front().Cost();
      undo_.pop_front();
    } else if (!redo_.empty()) {
      cost_ -= redo_.front().Cost();
      redo_.erase(redo_.begin());
    } else if (open_ && !discarding_) {
      // A step larger than the whole budget cannot be kept: it records nothing more until it
      // closes, and then goes.
      UndoStep& step = undo_.back();
      cost_ -= step.Cost();
      step.records.clear();
      step.records.shrink_to_fit();
      step.bytes.clear();
      step.bytes.shrink_to_fit();
      cost_ += step.Cost();
      discarding_ = true;
    } else {
      break;
    }
  }
}

}  // namespace korvan
