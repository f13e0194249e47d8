// Scripted input and a virtual clock for tests.
#include "platform/headless_host.h"

#include "platform/key_decoder.h"
#include "platform/video_memory.h"

namespace korvan {

KeyStroke KeyForChar(char c) {
  // Scan codes of the US layout, by character from 20h to 7Eh.
  static constexpr uint8_t kScan[95] = {
      0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C,
      0x34, 0x35, 0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27,
      0x33, 0x0D, 0x34, 0x35, 0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,
      0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C, 0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12,
      0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F,
      0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29};
  auto u = static_cast<uint8_t>(c);
  if (u == '\r' || u == '\n') return 0x1C0D;
  if (u == '\t') return 0x0F09;
  if (u == 8) return 0x0E08;
  if (u == 27) return 0x011B;
  if (u >= 1 && u <= 26) return static_cast<KeyStroke>(kScan['a' + u - 1 - 0x20] << 8 | u);
  if (u < 0x20 || u > 0x7E) return 0;
  return static_cast<KeyStroke>(kScan[u - 0x20] << 8 | u);
}

void HeadlessHost::Keys(std::initializer_list<KeyStroke> keys) {
  for (KeyStroke k : keys) script_.push_back(Step{k, nullptr});
}

void HeadlessHost::Type(std::string_view text) {
  for (char c : text) script_.push_back(Step{KeyForChar(c), nullptr});
}

void HeadlessHost::Input(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<KeyEvent> events;
  decoder.Feed(bytes, events);
  decoder.Flush(events);
  for (const KeyEvent& e : events) {
    if (e.kind == KeyEvent::Kind::kKey) {
      script_.push_back(Step{e.value, nullptr, e.pasted, {}, e.text});
    }
    if (auto pointer = PointerEventOf(e)) script_.push_back(Step{0, nullptr, false, pointer});
  }
}

void HeadlessHost::Then(std::function<void()> step) {
  script_.push_back(Step{0, std::move(step)});
}

void HeadlessHost::Present(VideoMemory& video) {
  lastVideo_ = &video;
  video.ClearDirty();
  ++presents_;
}

void HeadlessHost::ActOnStop() {
  if (int signal = pendingStop_) {
    pendingStop_ = 0;
    Stop(signal);
  }
}

void HeadlessHost::PollInput(KeyboardService& keyboard, int timeoutMs) {
  if (pollBudget_ != 0 && --pollBudget_ == 0) {
    throw HeadlessHang("the program polled the keyboard without end; screen:\n" +
                       (lastVideo_ ? lastVideo_->ScreenText() : std::string("(no screen)\n")));
  }
  // Keys up to the next Then step arrive as type-ahead; a Then step runs only once the program
  // waits with nothing left to read, so it sees the screen the keys before it produced.
  auto stopIfAsked = [this] { ActOnStop(); };
  stopIfAsked();
  while (!script_.empty()) {
    stopIfAsked();
    Step& step = script_.front();
    if (step.action) {
      if (timeoutMs == 0 || keyboard.Waiting() != 0) return;
      auto action = std::move(step.action);
      script_.pop_front();
      action();
      if (keyboard.Waiting() != 0) return;
      // A wait ends when the step gave no keys, so the program's work between two waits (the
      // editor's idle procedure) runs before the next step; a timed wait has then lasted its
      // time.
      if (script_.empty() || script_.front().action) {
        if (timeoutMs > 0) now_ += static_cast<uint64_t>(timeoutMs);
        return;
      }
      continue;
    }
    if (!(step.pointer ? keyboard.PushPointer(*step.pointer)
                       : keyboard.Push(step.key, step.pasted, step.text)))
      return;
    script_.pop_front();
  }
  stopIfAsked();
  if (timeoutMs != 0 && keyboard.Waiting() == 0) {
    std::string screen = lastVideo_ ? lastVideo_->ScreenText() : std::string("(no screen)\n");
    throw HeadlessInputExhausted("the program waits for a key after the script ended; screen:\n" +
                                 screen);
  }
  now_ += timeoutMs > 0 ? static_cast<uint64_t>(timeoutMs) : 1;
}

void HeadlessHost::Sound(uint32_t hz, uint32_t ms) {
  tones_.emplace_back(hz, ms);
  now_ += ms;
}

}  // namespace korvan
