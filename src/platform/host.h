// What the emulated PC needs from the machine it runs on: a real terminal, or the headless host
// of the tests.
#pragma once

#include <termios.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

class KeyboardService;
class VideoMemory;

class Host {
 public:
  virtual ~Host() = default;

  // Shows the video memory and cursor (a terminal sends only what changed since last time).
  virtual void Present(VideoMemory& video) = 0;
  // Decodes the input that has arrived into keystrokes pushed into `keyboard`, and sets its lock
  // flags where the host knows them. Waits up to `timeoutMs` for a keystroke or a change of the
  // lock flags; -1 waits for them without a time limit, 0 does not wait.
  virtual void PollInput(KeyboardService& keyboard, int timeoutMs) = 0;
  // Drops keystrokes the host has decoded but not yet pushed (the type-ahead was full), and those
  // of input it has read but not yet decoded (a sequence still arriving, an ESC not yet timed).
  virtual void DiscardInput() {}
  // Pushes keystrokes the host has decoded but not yet pushed, without reading or waiting.
  virtual void Refill(KeyboardService&) {}

  // Milliseconds since an arbitrary start, never going back.
  virtual uint64_t NowMs() = 0;
  virtual void Delay(uint32_t ms) = 0;
  // A tone; a terminal can only ring its bell.
  virtual void Sound(uint32_t hz, uint32_t ms) = 0;

  // Rows the host can show; 43 and 50 rows need a terminal that tall.
  virtual int HostRows() const = 0;

  // A child program is about to run: the terminal goes to the state a normal program expects
  // (cooked mode, the host's keyboard modes off) on the screen as presented last, so that it goes
  // on from what the user sees. Nothing on the headless host.
  virtual void LeaveForChild() {}
  // The child has ended: raw mode and the host's modes back; the next Present redraws all.
  // `unreadInput`: the terminal's bytes typed to the child that it never read, which are the
  // program's input now, ahead of whatever is typed after.
  virtual void ReturnFromChild(std::string_view unreadInput) { (void)unreadInput; }
  // The terminal the child's pseudo-terminal is joined to: its input and output descriptors, or
  // -1 on the headless host, where a child's output reaches only the emulated screen.
  virtual int TerminalInputFd() const { return -1; }
  virtual int TerminalOutputFd() const { return -1; }
  // The terminal modes a child program gets on its pseudo-terminal: the user's own; nothing
  // without a terminal.
  virtual std::optional<termios> ChildTerminalModes() const { return std::nullopt; }
  // Whether child programs may run at all; a host that says no makes every exec fail with
  // access denied, as a shell that refuses to start a program.
  virtual bool CanRunChildren() const { return true; }

  // What the program does when it is told to stop from outside (SIGTERM, SIGHUP, SIGINT) or its
  // terminal goes away (given as SIGHUP). The host calls it from inside PollInput, so it may end
  // the program with EndProgram; without a handler the program ends with 128 + the signal.
  void SetStopHandler(std::function<void(int signal)> handler) {
    stopHandler_ = std::move(handler);
  }
  // Whether a stop has been asked that the program has not acted on yet: a running child is
  // ended for it.
  virtual bool StopAsked() const { return false; }
  // Acts on a stop asked while the program did not poll (a child ran, a macro plays): the stop
  // handler runs now, as PollInput would run it. Nothing when no stop was asked.
  virtual void ActOnStop() {}
  // What the program does when it crashes (a crash signal): it writes what it can of the unsaved
  // work and returns the lines the user should read. A host that catches crash signals runs it
  // inside its signal handler once the terminal is back, so it is best effort.
  void SetCrashHandler(std::function<std::vector<std::string>(int signal)> handler) {
    crashHandler_ = std::move(handler);
  }

 protected:
  // Runs the stop handler once; later calls do nothing.
  void Stop(int signal);
  // Runs the crash handler; nothing without one.
  std::vector<std::string> Crash(int signal);

 private:
  std::function<void(int)> stopHandler_;
  std::function<std::vector<std::string>(int)> crashHandler_;
  bool stopped_ = false;
};

}  // namespace korvan
