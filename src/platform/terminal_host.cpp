// The terminal host: its modes, the start-up probe, input by poll, output in one write per frame.
#include "platform/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/terminal_capabilities.h"
#include "platform/terminal_signals.h"
#include "platform/video_memory.h"

namespace korvan {

namespace {

// An ESC followed by this much silence is the Esc key.
constexpr int kEscTimeoutMs = 50;
// Keyboard checks this soon after the last look at the terminal do not look again.
constexpr uint64_t kRecheckUs = 2000;
// The probe waits this long at most for the terminal's answers.
constexpr int kProbeTimeoutMs = 300;
// For this long after the probe, while the terminal has not answered it, an ESC may begin a late
// answer whose rest is still on its way: it waits as long as the probe before it counts as Esc.
constexpr uint64_t kLateAnswerMs = 3000;
// Decoded keys kept while the type-ahead is full. The terminal is not read while any wait, so
// they are at most one read's worth; a paste of any size waits in the terminal's own queue.
constexpr size_t kMaxWaitingKeys = 65536;
// A paste whose end mark has not come after this much silence is over (the terminal lost it).
constexpr int kPasteSilenceMs = 1000;
// The alternate screen, and Meta and Alt as an ESC prefix rather than the eighth bit.
constexpr std::string_view kScreenModesOn = "\x1b[?1049h\x1b[?1036h\x1b[?1039h";
// Bracketed paste, and mouse presses and releases reported in the SGR form.
constexpr std::string_view kPointerModesOn = "\x1b[?2004h\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kPointerModesOff = "\x1b[?1006l\x1b[?1000l\x1b[?2004l";
// Frames of more bytes than this are sent as one synchronized update (terminals that do not know
// the mode ignore it).
constexpr size_t kSynchronizeFrom = 512;
constexpr std::string_view kBeginSynchronized = "\x1b[?2026h";
constexpr std::string_view kEndSynchronized = "\x1b[?2026l";
// Kitty flags: disambiguate, alternate keys, all keys as escape codes, associated text.
constexpr int kKittyFlags = 1 | 4 | 8 | 16;

uint64_t MonotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

uint64_t MonotonicMs() {
  return MonotonicUs() / 1000;
}

}  // namespace

TerminalSettings TerminalSettingsFor(const char* colorterm, const char* tmux,
                                     const char* term) noexcept {
  TerminalSettings settings;
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    settings.colors = ColorMode::kTrueColor;
  } else if (term != nullptr && std::strstr(term, "256col") != nullptr) {
    settings.colors = ColorMode::kPalette256;
  }
  settings.tmux = tmux != nullptr && *tmux != 0;
  settings.features = settings.tmux ? TerminalFeatures{true, true} : TerminalFeaturesOf(term);
  return settings;
}

TerminalSettings TerminalSettingsFromEnvironment() noexcept {
  return TerminalSettingsFor(std::getenv("COLORTERM"), std::getenv("TMUX"), std::getenv("TERM"));
}

std::unique_ptr<TerminalHost> TerminalHost::Open(int inFd, int outFd,
                                                 const TerminalSettings& settings,
                                                 std::string& error) {
  if (!isatty(inFd) || !isatty(outFd)) {
    error = "Korvan runs in a terminal: standard input and output must be one";
    return nullptr;
  }
  if (terminal_signals::Armed()) {
    error = "the terminal is already taken";
    return nullptr;
  }
  std::unique_ptr<TerminalHost> host(new TerminalHost(inFd, outFd, settings));
  if (!host->Start(error)) return nullptr;
  return host;
}

bool TerminalHost::Start(std::string& error) {
  if (tcgetattr(inFd_, &original_) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  raw_ = original_;
  cfmakeraw(&raw_);
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  // Handlers first, so that nothing between here and the end leaves the terminal raw.
  wakeFd_ = terminal_signals::Arm(inFd_, outFd_, original_, ModesOff());
  terminal_signals::SetCrashHook(&TerminalHost::OnCrash, this);
  if (tcsetattr(inFd_, TCSADRAIN, &raw_) != 0) {
    error = std::string("cannot set the terminal's modes: ") + std::strerror(errno);
    terminal_signals::Disarm();
    return false;
  }
  started_ = true;
  KeyDecoder::Options options;
  options.backspaceIsCtrlH = original_.c_cc[VERASE] == 0x08;
  decoder_.SetOptions(options);
  ReadSize();
  Write(kScreenModesOn);
  Probe();
  Write(KeyboardModesOn());
  terminal_signals::SetRestoreBytes(ModesOff());
  return true;
}

TerminalHost::~TerminalHost() {
  if (!started_) return;
  if (!inChild_) Write(ModesOff());
  tcsetattr(inFd_, TCSADRAIN, &original_);
  terminal_signals::Disarm();
}

void TerminalHost::Probe() {
  // Kitty protocol, modifyOtherKeys, and the device attributes every terminal answers.
  Write("\x1b[?u\x1b[?4m\x1b[c");
  probeSentMs_ = NowMs();
  uint64_t deadline = probeSentMs_ + kProbeTimeoutMs;
  while (!probeAnswered_ && !gone_) {
    uint64_t now = NowMs();
    if (now >= deadline) break;
    ReadInput(static_cast<int>(deadline - now));
    HandleEvents();
  }
  if (kittyFlags_ >= 0) {
    mode_ = InputMode::kKitty;
  } else if (modifyOtherKeys_ >= 0 || tmux_) {
    mode_ = InputMode::kModifyOtherKeys;
  }
  KeyDecoder::Options options;
  options.backspaceIsCtrlH = original_.c_cc[VERASE] == 0x08;
  options.kittyLocks = mode_ == InputMode::kKitty;
  decoder_.SetOptions(options);
}

std::string TerminalHost::ModesOn() const {
  return std::string(kScreenModesOn) + KeyboardModesOn();
}

std::string TerminalHost::KeyboardModesOn() const {
  std::string s(kPointerModesOn);
  if (mode_ == InputMode::kKitty) {
    s += "\x1b[>" + std::to_string(kKittyFlags) + "u";
  } else if (mode_ == InputMode::kModifyOtherKeys) {
    s += "\x1b[>4;2m";
  }
  return s;
}

std::string TerminalHost::ChildModes() const {
  std::string s(kPointerModesOff);
  if (mode_ == InputMode::kKitty) {
    s += "\x1b[<u";
  } else if (mode_ == InputMode::kModifyOtherKeys) {
    s += "\x1b[>4m";
  }
  // A child and the main screen get the whole screen as the scroll region; setting it homes the
  // cursor, which is kept where the program left it (the child goes on from there).
  s += "\0337\x1b[r\0338\x1b[?1039l\x1b[?1036l\x1b[0m\x1b[0 q\x1b[?25h";
  return s;
}

std::string TerminalHost::ModesOff() const {
  return ChildModes() + "\x1b[?1049l";
}

void TerminalHost::OnCrash(void* self, int signal) {
  try {
    for (const std::string& line : static_cast<TerminalHost*>(self)->Crash(signal)) {
      std::string text = "korvan: " + line + "\n";
      std::string_view rest = text;
      while (!rest.empty()) {
        ssize_t n = write(STDERR_FILENO, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        rest.remove_prefix(static_cast<size_t>(n));
      }
    }
  } catch (...) {
    // Nothing more can be done for the work in a crashing process.
  }
}

void TerminalHost::Write(std::string_view bytes) {
  while (!bytes.empty() && !gone_) {
    ssize_t n = write(outFd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      gone_ = true;  // EIO: the terminal has hung up
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void TerminalHost::ReadSize() {
  winsize ws{};
  if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols_ = ws.ws_col;
    rows_ = ws.ws_row;
    writer_.SetTerminalColumns(cols_);
    writer_.SetTerminalRows(rows_);
  }
}

void TerminalHost::Present(VideoMemory& video) {
  lastVideo_ = &video;
  if (inChild_ || gone_) return;
  out_.clear();
  if (cols_ < VideoMemory::kColumns || rows_ < video.Rows()) {
    if (!noticeShown_) writer_.Notice(cols_, rows_, video.Rows(), out_);
    noticeShown_ = true;
  } else {
    noticeShown_ = false;
    out_ = kBeginSynchronized;
    writer_.Frame(video, out_);
    video.ClearDirty();
    // A large frame is shown at once where the terminal can; a small one goes out as it is.
    if (out_.size() > kSynchronizeFrom) {
      out_ += kEndSynchronized;
    } else {
      out_.erase(0, kBeginSynchronized.size());
    }
  }
  Write(out_);
}

void TerminalHost::Redraw() {
  writer_.Invalidate();
  noticeShown_ = false;
  if (lastVideo_ != nullptr) Present(*lastVideo_);
}

void TerminalHost::HandleSignals() {
  if (terminal_signals::TakeResume() && !inChild_) {
    // Back from a stop: the shell had the terminal meanwhile.
    tcsetattr(inFd_, TCSADRAIN, &raw_);
    Write(ModesOn());
    ReadSize();
    Redraw();
  }
  if (terminal_signals::TakeResize() && !inChild_) {
    ReadSize();
    Redraw();
  }
  ActOnStop();
}

bool TerminalHost::StopAsked() const {
  return terminal_signals::StopSignal() != 0 || gone_;
}

void TerminalHost::ActOnStop() {
  int sig = terminal_signals::StopSignal();
  if (sig == 0 && gone_) sig = SIGHUP;
  if (sig == 0) return;
  // Nothing may end the program while it writes the unsaved work on its way out.
  terminal_signals::HoldSignals();
  Stop(sig);
}

bool TerminalHost::ReadInput(int waitMs) {
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  int n = poll(fds, wakeFd_ >= 0 ? 2 : 1, waitMs);
  lastPollUs_ = MonotonicUs();
  if (n <= 0) return false;
  // The handlers' flags are read at every pass; the pipe only wakes a waiting poll.
  if ((fds[1].revents & POLLIN) != 0) terminal_signals::DrainWakePipe();
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
  char buf[4096];
  ssize_t got = read(inFd_, buf, sizeof buf);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (got <= 0) {
    gone_ = true;
    return false;
  }
  lastInputMs_ = NowMs();
  decoder_.Feed(std::string_view(buf, static_cast<size_t>(got)), events_);
  return true;
}

void TerminalHost::HandleEvents() {
  for (const KeyEvent& e : events_) {
    switch (e.kind) {
      case KeyEvent::Kind::kKey:
        if (keys_.size() < kMaxWaitingKeys) {
          keys_.push_back({e.value, e.pasted ? Waiting::kPasted : Waiting::kTyped});
          if (e.value == kWideCharKey) texts_.push_back(e.text);
        }
        break;
      case KeyEvent::Kind::kMouse:
        if (auto pointer = PointerEventOf(e); pointer && keys_.size() < kMaxWaitingKeys) {
          keys_.push_back({0, Waiting::kPointer});
          pointers_.push_back(*pointer);
        }
        break;
      case KeyEvent::Kind::kLocks:
        lockFlags_ = static_cast<uint8_t>((lockFlags_ & kScrollLockFlag) | e.value);
        break;
      case KeyEvent::Kind::kScrollLock:
        lockFlags_ ^= kScrollLockFlag;
        break;
      case KeyEvent::Kind::kKittyFlags:
        kittyFlags_ = e.value;
        break;
      case KeyEvent::Kind::kModifyOtherKeys:
        modifyOtherKeys_ = e.value;
        break;
      case KeyEvent::Kind::kDeviceAttributes:
        probeAnswered_ = true;
        break;
    }
  }
  events_.clear();
}

void TerminalHost::Deliver(KeyboardService& keyboard) {
  // Keys typed while the screen cannot be seen wait until it can: nothing is done unseen.
  while (!keys_.empty() && !noticeShown_) {
    const WaitingKey& k = keys_.front();
    if (k.how == Waiting::kPointer) {
      if (!keyboard.PushPointer(pointers_.front())) break;
      pointers_.pop_front();
    } else if (k.key == kWideCharKey) {
      if (!keyboard.Push(k.key, k.how == Waiting::kPasted, texts_.front())) break;
      texts_.pop_front();
    } else if (!keyboard.Push(k.key, k.how == Waiting::kPasted)) {
      break;
    }
    keys_.pop_front();
  }
  uint8_t managed = kScrollLockFlag;
  if (mode_ == InputMode::kKitty) managed |= kCapsLockFlag | kNumLockFlag;
  keyboard.SetFlags(static_cast<uint8_t>((keyboard.Flags() & ~managed) | (lockFlags_ & managed)));
}

void TerminalHost::PollInput(KeyboardService& keyboard, int timeoutMs) {
  // A check for keys so soon after the terminal was last asked finds what it found then: the
  // program checks often while it draws, and a key typed meanwhile waits a moment at most.
  if (timeoutMs == 0 && !decoder_.HasPending() && MonotonicUs() - lastPollUs_ < kRecheckUs) {
    HandleSignals();
    Deliver(keyboard);
    return;
  }
  uint64_t start = NowMs();
  size_t before = keyboard.Waiting();
  uint8_t flagsBefore = keyboard.Flags();
  for (;;) {
    HandleSignals();
    Deliver(keyboard);
    if (timeoutMs != 0 && keyboard.Waiting() > before) return;
    if (timeoutMs != 0 && keyboard.Flags() != flagsBefore) return;
    if (!keys_.empty()) {
      // The type-ahead is full: what the terminal sent after these keys stays in its queue until
      // they are read, so a paste is decoded as the program reads it. The terminal is not
      // silent meanwhile: an ESC at a read's end and an open paste wait on the program.
      lastInputMs_ = NowMs();
      return;
    }
    uint64_t now = NowMs();
    int wait = -1;
    if (timeoutMs >= 0) {
      uint64_t elapsed = now - start;
      wait =
          elapsed >= static_cast<uint64_t>(timeoutMs) ? 0 : static_cast<int>(timeoutMs - elapsed);
    }
    bool escDue = false;
    if (decoder_.HasPending()) {
      uint64_t since = now - lastInputMs_;
      const uint64_t escTimeout =
          !probeAnswered_ && now < probeSentMs_ + kLateAnswerMs ? kProbeTimeoutMs : kEscTimeoutMs;
      int escWait = since >= escTimeout ? 0 : static_cast<int>(escTimeout - since);
      escDue = escWait == 0;
      if (wait < 0 || escWait < wait) wait = escWait;
    }
    if (decoder_.InPaste()) {
      uint64_t since = now - lastInputMs_;
      int pasteWait = since >= kPasteSilenceMs ? 0 : static_cast<int>(kPasteSilenceMs - since);
      escDue = escDue || pasteWait == 0;
      if (wait < 0 || pasteWait < wait) wait = pasteWait;
    }
    bool got = ReadInput(wait);
    if (!got && escDue) decoder_.Flush(events_);
    HandleEvents();
    if (!got && !escDue && wait == 0) {
      // Nothing more has come and the time is up.
      HandleSignals();
      Deliver(keyboard);
      return;
    }
  }
}

void TerminalHost::DiscardInput() {
  // All that has come is read first: a keyboard check just before may not have looked.
  do {
    HandleEvents();
    keys_.clear();
    pointers_.clear();
    texts_.clear();
  } while (ReadInput(0));
  decoder_.DropPendingKeys();
}

uint64_t TerminalHost::NowMs() {
  return MonotonicMs();
}

void TerminalHost::Delay(uint32_t ms) {
  if (lastVideo_ != nullptr) Present(*lastVideo_);
  uint64_t end = NowMs() + ms;
  for (uint64_t now = NowMs(); now < end; now = NowMs()) {
    uint64_t left = end - now;
    timespec ts{static_cast<time_t>(left / 1000), static_cast<long>((left % 1000) * 1000000)};
    nanosleep(&ts, nullptr);
  }
}

void TerminalHost::Sound(uint32_t, uint32_t) {
  if (!inChild_) Write("\a");
}

void TerminalHost::LeaveForChild() {
  if (inChild_) return;
  // A child goes on from the screen as the program left it, as on a PC: it stays on the same
  // screen, which the caller has just presented, and gets the keyboard as a terminal gives it.
  Write(ChildModes());
  inChild_ = true;
}

void TerminalHost::ReturnFromChild(std::string_view unreadInput) {
  if (!inChild_) return;
  inChild_ = false;
  tcsetattr(inFd_, TCSADRAIN, &raw_);
  Write(ModesOn());
  ReadSize();
  writer_.Invalidate();
  noticeShown_ = false;
  if (unreadInput.empty()) return;
  // What was pending before the child is complete: nothing of it was typed to the child.
  if (decoder_.HasPending()) decoder_.Flush(events_);
  decoder_.Feed(unreadInput, events_);
  // An ESC at the end may begin a sequence whose rest is still in the terminal.
  lastInputMs_ = NowMs();
  HandleEvents();
}

}  // namespace korvan
