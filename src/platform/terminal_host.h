// The host on a real terminal: raw mode and the alternate screen while the program runs, the
// screen sent as differences, input decoded into PC keystroke words, the terminal put back on
// every way out.
#pragma once

#include <termios.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/key_decoder.h"
#include "platform/terminal_writer.h"

namespace korvan {

// What the environment says about the terminal.
struct TerminalSettings {
  ColorMode colors = ColorMode::kAnsi16;
  // Inside tmux, which takes modifyOtherKeys (with its extended-keys option on) but does not
  // answer the query for it.
  bool tmux = false;
  // From terminfo for TERM; inside tmux both, which tmux has whatever its own TERM entry says.
  TerminalFeatures features;
};

// 24-bit colour where COLORTERM says "truecolor" or "24bit", else the 256-colour palette where
// TERM names 256 colours ("xterm-256color"); tmux where TMUX is set.
TerminalSettings TerminalSettingsFor(const char* colorterm, const char* tmux,
                                     const char* term = nullptr) noexcept;
TerminalSettings TerminalSettingsFromEnvironment() noexcept;

class TerminalHost : public Host {
 public:
  enum class InputMode { kLegacy, kModifyOtherKeys, kKitty };

  // Takes over the terminal on `inFd`/`outFd`: raw mode, the alternate screen, and the keyboard
  // mode the terminal's answers to a short probe offer. Returns nothing, with `error` set, when
  // they are not a terminal.
  static std::unique_ptr<TerminalHost> Open(int inFd, int outFd, const TerminalSettings& settings,
                                            std::string& error);
  // Puts the terminal back as it was.
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  InputMode Mode() const noexcept { return mode_; }
  ColorMode Colors() const noexcept { return writer_.Mode(); }
  int Columns() const noexcept { return cols_; }

  void Present(VideoMemory& video) override;
  void PollInput(KeyboardService& keyboard, int timeoutMs) override;
  void DiscardInput() override;
  void Refill(KeyboardService& keyboard) override { Deliver(keyboard); }
  uint64_t NowMs() override;
  void Delay(uint32_t ms) override;
  void Sound(uint32_t hz, uint32_t ms) override;
  int HostRows() const override { return rows_; }

  // Before a child program: Korvan's keyboard modes off, the screen as it is. The terminal stays
  // raw, so that a Ctrl-C or Ctrl-\ typed as the child starts is a key for the child, never a
  // signal for Korvan; the child's pseudo-terminal gets the user's own modes
  // (ChildTerminalModes).
  void LeaveForChild() override;
  std::optional<termios> ChildTerminalModes() const override { return original_; }
  bool StopAsked() const override;
  void ActOnStop() override;
  // After it: raw mode back (type-ahead kept, and what the child left unread put before it), the
  // keyboard modes and the alternate screen back; the next Present redraws everything.
  void ReturnFromChild(std::string_view unreadInput) override;
  int TerminalInputFd() const override { return inFd_; }
  int TerminalOutputFd() const override { return outFd_; }

 private:
  TerminalHost(int inFd, int outFd, const TerminalSettings& settings)
      : inFd_(inFd), outFd_(outFd), tmux_(settings.tmux), writer_(settings.colors) {
    writer_.SetFeatures(settings.features);
  }
  bool Start(std::string& error);
  // The crash hook: the program's crash handler, its lines to standard error.
  static void OnCrash(void* self, int signal);
  void Probe();
  std::string ModesOn() const;
  std::string KeyboardModesOn() const;
  std::string ModesOff() const;
  // ModesOff without leaving the alternate screen: the modes a child program runs in.
  std::string ChildModes() const;
  void Write(std::string_view bytes);
  void ReadSize();
  // Signals noted since the last poll: a stop ends the program, a resize redraws.
  void HandleSignals();
  // Reads what has arrived, waiting up to `waitMs` (-1: until something arrives); false when
  // nothing came.
  bool ReadInput(int waitMs);
  void HandleEvents();
  void Deliver(KeyboardService& keyboard);
  void Redraw();

  int inFd_, outFd_;
  bool tmux_;
  int wakeFd_ = -1;
  termios original_{}, raw_{};
  bool started_ = false;
  bool inChild_ = false;
  bool gone_ = false;  // the terminal went away: nothing more is written to it
  InputMode mode_ = InputMode::kLegacy;
  int cols_ = 80, rows_ = 25;
  TerminalWriter writer_;
  std::string out_;
  bool noticeShown_ = false;
  VideoMemory* lastVideo_ = nullptr;

  KeyDecoder decoder_;
  std::vector<KeyEvent> events_;
  // Decoded, waiting for room in the type-ahead: a key's word, or the mark of the next pointer
  // event, so that a waiting key takes no more room than its word and how it came.
  enum class Waiting : uint8_t { kTyped, kPasted, kPointer };
  struct WaitingKey {
    KeyStroke key;
    Waiting how;
  };
  std::deque<WaitingKey> keys_;
  std::deque<PointerEvent> pointers_;  // those of the kPointer marks, in their order
  std::deque<char32_t> texts_;         // the characters of the waiting kWideCharKey words
  uint64_t lastInputMs_ = 0;
  uint64_t lastPollUs_ = 0;  // when the terminal was last polled
  uint8_t lockFlags_ = 0;  // Scroll Lock as toggled here; Caps and Num Lock from the kitty protocol
  bool probeAnswered_ = false;
  uint64_t probeSentMs_ = 0;
  int kittyFlags_ = -1, modifyOtherKeys_ = -1;
};

}  // namespace korvan
