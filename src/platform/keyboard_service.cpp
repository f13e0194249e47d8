// Type-ahead ring and hook chain of the keyboard service.
#include "platform/keyboard_service.h"

#include <algorithm>

#include "platform/host.h"

namespace korvan {

namespace {
// While the program works without waiting, a keyboard check shows the screen at most this often.
constexpr uint64_t kCheckShowIntervalMs = 20;
// A mouse event that keeps coming back (a switch to a window that never comes) is dropped.
constexpr int kMaxPointerRepeats = 24;
}  // namespace

KeyStroke KeyboardNext::ReadKey() {
  return keyboard_.ReadAt(depth_);
}
std::optional<KeyStroke> KeyboardNext::CheckKey() {
  return keyboard_.CheckAt(depth_);
}

KeyStroke KeyboardService::ReadKey() {
  ++keysRead_;
  return ReadAt(hooks_.size());
}
std::optional<KeyStroke> KeyboardService::CheckKey() {
  return CheckAt(hooks_.size());
}

KeyStroke KeyboardService::ReadAt(size_t depth) {
  if (depth == 0) return ServiceRead();
  return hooks_[depth - 1]->ReadKey(KeyboardNext(*this, depth - 1));
}

std::optional<KeyStroke> KeyboardService::CheckAt(size_t depth) {
  if (depth == 0) return ServiceCheck();
  return hooks_[depth - 1]->CheckKey(KeyboardNext(*this, depth - 1));
}

KeyboardService::PointerScope::PointerScope(KeyboardService& keyboard, PointerHandler handler)
    : keyboard_(keyboard) {
  keyboard_.pointerHandlers_.push_back(std::move(handler));
}

KeyboardService::PointerScope::~PointerScope() {
  keyboard_.pointerHandlers_.pop_back();
}

void KeyboardService::Answer(PointerEvent event) {
  if (pointerHandlers_.empty()) return;
  PointerAnswer answer = pointerHandlers_.back()(event);
  for (KeyStroke k : answer.keys) given_.push_back({k, std::nullopt});
  if (answer.again && event.repeats < kMaxPointerRepeats) {
    answer.event.repeats = event.repeats + 1;
    given_.push_back({0, answer.event});
  }
}

void KeyboardService::ResolvePointer(bool reading) {
  for (;;) {
    if (!given_.empty()) {
      // An event that comes back is answered by the reader that reads after its keys took
      // effect, never by a check made before the last of them was acted on.
      if (!given_.front().event || !reading) return;
      PointerEvent event = *given_.front().event;
      given_.pop_front();
      Answer(event);
      continue;
    }
    if (count_ == 0 || !pointer_[head_]) return;
    PointerEvent event = *pointer_[head_];
    pointer_[head_].reset();
    head_ = (head_ + 1) % kRingSize;
    --count_;
    Answer(event);
  }
}

KeyStroke KeyboardService::ServiceRead() {
  for (;;) {
    // Keys the host decoded while the ring was full go in first, without a frame between: a
    // long paste flows through the 16 words as fast as the program takes them.
    if (count_ == 0) host_.Refill(*this);
    ResolvePointer(true);
    if (!given_.empty()) {
      KeyStroke key = given_.front().key;
      given_.pop_front();
      lastReadPasted_ = false;
      lastReadText_ = 0;
      lastReadFromPointer_ = true;
      return key;
    }
    if (count_ > 0) break;
    host_.Present(video_);
    host_.PollInput(*this, -1);
    // The screen was up to date all the wait: the work for the key that ended it is shown at the
    // next wait, unless it takes longer than a check's interval.
    lastShown_ = host_.NowMs();
  }
  KeyStroke key = ring_[head_];
  lastReadPasted_ = pasted_[head_];
  lastReadText_ = text_[head_];
  lastReadFromPointer_ = false;
  head_ = (head_ + 1) % kRingSize;
  --count_;
  return key;
}

std::optional<KeyStroke> KeyboardService::ServiceCheck() {
  if (count_ == 0) host_.Refill(*this);
  ResolvePointer(false);
  if (count_ == 0 && given_.empty()) {
    uint64_t now = host_.NowMs();
    if (now - lastShown_ >= kCheckShowIntervalMs) {
      host_.Present(video_);
      lastShown_ = now;
    }
    host_.PollInput(*this, 0);
    ResolvePointer(false);
  }
  if (!given_.empty()) {
    if (given_.front().event) return std::nullopt;
    return given_.front().key;
  }
  if (count_ == 0) return std::nullopt;
  return ring_[head_];
}

void KeyboardService::AwaitInput(int timeoutMs) {
  host_.Present(video_);
  host_.PollInput(*this, timeoutMs < 0 ? -1 : std::max(timeoutMs, 1));
  lastShown_ = host_.NowMs();
}

bool KeyboardService::PushPointer(const PointerEvent& event) noexcept {
  if (!Push(0, false)) return false;
  pointer_[(head_ + count_ - 1) % kRingSize] = event;
  return true;
}

bool KeyboardService::Push(KeyStroke key, bool pasted, char32_t text) noexcept {
  if (count_ == kRingSize) return false;
  ring_[(head_ + count_) % kRingSize] = key;
  pasted_[(head_ + count_) % kRingSize] = pasted;
  text_[(head_ + count_) % kRingSize] = key == kWideCharKey ? text : 0;
  pointer_[(head_ + count_) % kRingSize].reset();
  ++count_;
  return true;
}

void KeyboardService::Discard() {
  host_.Present(video_);
  lastShown_ = host_.NowMs();
  host_.PollInput(*this, 0);
  host_.DiscardInput();
  head_ = count_ = 0;
  given_.clear();
}

void KeyboardService::InstallHook(KeyboardHook* hook) {
  hooks_.push_back(hook);
}

void KeyboardService::RemoveHook(KeyboardHook* hook) {
  hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

}  // namespace korvan
