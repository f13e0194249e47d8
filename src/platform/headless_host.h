// The host of the tests: scripted keystrokes in, video memory out, a virtual clock. It runs the
// real program code; only the terminal is missing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard_service.h"
#include "platform/pointer_event.h"

namespace korvan {

// Thrown when the program waits for a key after the script has run out: the test expected the
// program to be done by then. The message holds the screen at that moment.
class HeadlessInputExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown when the program has polled the keyboard more often than the poll budget allows: it
// went on working without ever waiting for a key.
class HeadlessHang : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HeadlessHost : public Host {
 public:
  // Keys for the program, given to it as it waits for them.
  void Keys(std::initializer_list<KeyStroke> keys);
  // Each character as the keystroke its key gives on a US keyboard ('a' 1E61h, 'A' 1E41h, Enter
  // for '\r').
  void Type(std::string_view text);
  // Raw terminal input, decoded as the terminal host decodes it (a bracketed paste, a mouse
  // report); the keys it gives are scripted like those of Keys.
  void Input(std::string_view bytes);
  // Runs `step` when the program next waits for a key with the type-ahead empty and every key
  // given before it used up; the step may look at the screen and give more keys. A wait with a
  // timeout (the editor's, which runs its idle procedure between waits) ends after a step that
  // gave no keys, and the virtual clock moves on by the timeout; so does a wait without one (a
  // key or a lock change), with the clock where it was.
  void Then(std::function<void()> step);

  bool ScriptDone() const { return script_.empty(); }
  // As if SIGTERM, SIGHUP or SIGINT came: the program's next keyboard poll sees the stop.
  void RequestStop(int signal) { pendingStop_ = signal; }
  bool StopAsked() const override { return pendingStop_ != 0; }
  void ActOnStop() override;

  // What the program showed last: the video memory as it was at the last Present.
  int PresentCount() const { return presents_; }
  const std::vector<std::pair<uint32_t, uint32_t>>& Tones() const { return tones_; }

  void SetHostRows(int rows) { hostRows_ = rows; }
  // At most `polls` keyboard polls for the rest of the run (0: no limit), then HeadlessHang.
  void SetPollBudget(uint64_t polls) { pollBudget_ = polls; }
  // Every child program is refused (a harness that types random commands).
  void RefuseChildren() { refuseChildren_ = true; }

  void Present(VideoMemory& video) override;
  void PollInput(KeyboardService& keyboard, int timeoutMs) override;
  uint64_t NowMs() override { return now_; }
  void Delay(uint32_t ms) override { now_ += ms; }
  void Sound(uint32_t hz, uint32_t ms) override;
  int HostRows() const override { return hostRows_; }
  bool CanRunChildren() const override { return !refuseChildren_; }

 private:
  struct Step {
    KeyStroke key = 0;
    std::function<void()> action;  // set for a Then step
    bool pasted = false;
    std::optional<PointerEvent> pointer;
    char32_t text = 0;
  };
  std::deque<Step> script_;
  VideoMemory* lastVideo_ = nullptr;
  int presents_ = 0;
  uint64_t now_ = 0;
  int hostRows_ = 50;
  int pendingStop_ = 0;
  uint64_t pollBudget_ = 0;
  bool refuseChildren_ = false;
  std::vector<std::pair<uint32_t, uint32_t>> tones_;
};

// The keystroke word a US keyboard gives for an ASCII character; 0 for none.
KeyStroke KeyForChar(char c);

}  // namespace korvan
