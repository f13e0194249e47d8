// Type-ahead ring and hook chain of the keyboard service.
#include "platform/keyboard_service.h"

#include <algorithm>

#include "platform/host.h"

namespace korvan {

namespace {
// While the program works without waiting, a keyboard check shows the screen at most this often.
constexpr uint64_t kCheckShowIntervalMs = 20;
}  // namespace

KeyStroke KeyboardNext::ReadKey() {
  return keyboard_.ReadAt(depth_);
}
std::optional<KeyStroke> KeyboardNext::CheckKey() {
  return keyboard_.CheckAt(depth_);
}

KeyStroke KeyboardService::ReadKey() {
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

KeyStroke KeyboardService::ServiceRead() {
  // Keys the host decoded while the ring was full go in first, without a frame between: a long
  // paste flows through the 16 words as fast as the program takes them.
  if (count_ == 0) host_.Refill(*this);
  while (count_ == 0) {
    host_.Present(video_);
    lastShown_ = host_.NowMs();
    host_.PollInput(*this, -1);
  }
  KeyStroke key = ring_[head_];
  lastReadPasted_ = pasted_[head_];
  head_ = (head_ + 1) % kRingSize;
  --count_;
  return key;
}

std::optional<KeyStroke> KeyboardService::ServiceCheck() {
  if (count_ == 0) host_.Refill(*this);
  if (count_ == 0) {
    uint64_t now = host_.NowMs();
    if (now - lastShown_ >= kCheckShowIntervalMs) {
      host_.Present(video_);
      lastShown_ = now;
    }
    host_.PollInput(*this, 0);
  }
  if (count_ == 0) return std::nullopt;
  return ring_[head_];
}

bool KeyboardService::Push(KeyStroke key, bool pasted) noexcept {
  if (count_ == kRingSize) return false;
  ring_[(head_ + count_) % kRingSize] = key;
  pasted_[(head_ + count_) % kRingSize] = pasted;
  ++count_;
  return true;
}

void KeyboardService::Discard() {
  host_.PollInput(*this, 0);
  host_.DiscardInput();
  head_ = count_ = 0;
}

void KeyboardService::InstallHook(KeyboardHook* hook) {
  hooks_.push_back(hook);
}

void KeyboardService::RemoveHook(KeyboardHook* hook) {
  hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

}  // namespace korvan
