// Signal handlers and the restore data they use.
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace korvan::terminal_signals {
namespace {

constexpr size_t kMaxRestoreBytes = 256;

// Signals that end the process at once, after the crash hook: a fault of its own, or one sent
// to have it end without cleaning up.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                      SIGABRT, SIGQUIT, SIGSYS, SIGTRAP};
// Every other signal whose default would end the process (the real-time ones besides): the
// program is asked to stop, and ends its own way.
constexpr std::array kStopSignals = {SIGTERM, SIGHUP,    SIGINT,  SIGUSR1,   SIGUSR2,
                                     SIGALRM, SIGPIPE,   SIGXCPU, SIGVTALRM, SIGPROF,
                                     SIGPWR,  SIGSTKFLT, SIGIO};

template <typename Each>
void ForEachStopSignal(Each each) {
  for (int sig : kStopSignals) each(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

// Every signal the handlers take that would end the process.
sigset_t TerminatingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kCrashSignals) sigaddset(&set, sig);
  ForEachStopSignal([&](int sig) { sigaddset(&set, sig); });
  return set;
}

// Everything a handler may touch; written only while the handlers cannot run on it (before
// arming, after disarming, or with lone word stores).
struct State {
  int inFd = -1, outFd = -1;
  int wakeRead = -1, wakeWrite = -1;
  termios original{};
  char restore[kMaxRestoreBytes] = {};
  std::atomic<size_t> restoreLength{0};
  std::atomic<bool> armed{false};
  volatile sig_atomic_t stopSignal = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  struct sigaction previous[65] = {};
  std::atomic<CrashHook> crashHook{nullptr};
  std::atomic<void*> crashContext{nullptr};
  volatile sig_atomic_t crashing = 0;
  std::atomic<pid_t> childGroup{0};
  bool held = false;
  bool atExitRegistered = false;
};

State state;

// Runs inside handlers, so errno is put back for the interrupted code. The pipe is non-blocking:
// when it is full the byte is dropped, which loses nothing, as the unread bytes already wake the
// poll.
void Wake() noexcept {
  if (state.wakeWrite < 0) return;
  int saved = errno;
  char byte = 1;
  ssize_t ignored = write(state.wakeWrite, &byte, 1);
  (void)ignored;
  errno = saved;
}

// Goes on after a partial write and retries on EINTR; any other failure drops the rest, since a
// handler has nobody to report it to.
void WriteAll(int fd, const char* data, size_t length) noexcept {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void Install(int sig, void (*handler)(int), int flags, const sigset_t* mask = nullptr) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  if (mask != nullptr) {
    action.sa_mask = *mask;
  } else {
    sigemptyset(&action.sa_mask);
  }
  action.sa_flags = flags;
  sigaction(sig, &action, &state.previous[sig]);
}

void OnCrash(int sig) {
  RestoreTerminal();
  CrashHook hook = state.crashHook.load();
  if (hook != nullptr && state.crashing == 0) {
    state.crashing = 1;
    signal(SIGALRM, SIG_DFL);
    alarm(kCrashHookSeconds);
    hook(state.crashContext.load(), sig);
    alarm(0);
  }
  // A child in its own session would outlive the program.
  if (pid_t child = state.childGroup.load(); child > 0) {
    kill(-child, SIGHUP);
    kill(-child, SIGCONT);
  }
  // SA_RESETHAND has put the default action back: the signal ends the process as it would have.
  // It is blocked while the handler runs, so it ends the process once the handler returns.
  raise(sig);
}

// Only the first stop is noted: the program is on its way to ending, and a second signal (a
// closed terminal window sends SIGHUP and SIGTERM) must not cut its saves short.
void OnStop(int sig) {
  if (state.stopSignal != 0) return;
  state.stopSignal = sig;
  Wake();
}

void OnResize(int) {
  state.resized = 1;
  Wake();
}

void OnTerminalStop(int) {
  int saved = errno;
  RestoreTerminal();
  signal(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  // SIGTSTP is blocked while its own handler runs. Still blocked, the raise would stay pending
  // until this handler is installed again, and would enter it instead of stopping.
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here until continued
  // Continued: the host takes the terminal again at its next poll.
  Install(SIGTSTP, OnTerminalStop, SA_RESTART);
  state.resumed = 1;
  Wake();
  errno = saved;
}

void AtExit() {
  if (state.armed.load()) RestoreTerminal();
}

}  // namespace

int Arm(int inFd, int outFd, const termios& original, std::string_view restoreBytes) noexcept {
  state.inFd = inFd;
  state.outFd = outFd;
  state.original = original;
  SetRestoreBytes(restoreBytes);
  state.stopSignal = 0;
  state.resized = 0;
  state.resumed = 0;
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    state.wakeRead = fds[0];
    state.wakeWrite = fds[1];
  }
  state.armed = true;
  // Signals held by an earlier arming were for a run that has ended: they go unseen.
  sigset_t terminating = TerminatingSignals();
  sigset_t blocked;
  if (sigprocmask(SIG_BLOCK, nullptr, &blocked) == 0) {
    struct sigaction kept[65] = {};
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    auto dropped = [&](int sig) {
      return sigismember(&terminating, sig) == 1 && sigismember(&blocked, sig) == 1;
    };
    for (int sig = 1; sig < 65; ++sig) {
      if (dropped(sig)) sigaction(sig, &ignore, &kept[sig]);
    }
    sigprocmask(SIG_UNBLOCK, &terminating, nullptr);
    for (int sig = 1; sig < 65; ++sig) {
      if (dropped(sig)) sigaction(sig, &kept[sig], nullptr);
    }
  }
  // While the crash hook writes the unsaved work, other signals that would end the process wait;
  // the alarm that limits the hook does not.
  sigset_t crashMask = TerminatingSignals();
  sigdelset(&crashMask, SIGALRM);
  for (int sig : kCrashSignals) Install(sig, OnCrash, SA_RESETHAND, &crashMask);
  // Stops that come together are noted in the order of their numbers, none inside another.
  sigset_t stopMask = TerminatingSignals();
  ForEachStopSignal([&](int sig) { Install(sig, OnStop, SA_RESTART, &stopMask); });
  Install(SIGWINCH, OnResize, SA_RESTART);
  Install(SIGTSTP, OnTerminalStop, SA_RESTART);
  // A file size limit makes a write fail, which the save reports, instead of ending the program.
  Install(SIGXFSZ, SIG_IGN, 0);
  if (!state.atExitRegistered) {
    state.atExitRegistered = true;
    std::atexit(AtExit);
  }
  return state.wakeRead;
}

// Keeps at most kMaxRestoreBytes: of 300 bytes, the first 256.
void SetRestoreBytes(std::string_view restoreBytes) noexcept {
  size_t n = restoreBytes.size() < kMaxRestoreBytes ? restoreBytes.size() : kMaxRestoreBytes;
  state.restoreLength = 0;
  std::memcpy(state.restore, restoreBytes.data(), n);
  state.restoreLength = n;
}

void SetCrashHook(CrashHook hook, void* context) noexcept {
  // Cleared first, so that a crash between these stores never runs a hook with another hook's
  // context.
  state.crashHook = nullptr;
  state.crashContext = context;
  state.crashHook = hook;
}

void Disarm() noexcept {
  state.crashHook = nullptr;
  if (!state.armed) return;
  // Held signals stay held: the program that ends its own way is past them, up to its exit (the
  // notices it writes last included). The next Arm drops them.
  state.held = false;
  for (int sig : kCrashSignals) sigaction(sig, &state.previous[sig], nullptr);
  ForEachStopSignal([](int sig) { sigaction(sig, &state.previous[sig], nullptr); });
  for (int sig : {SIGWINCH, SIGTSTP, SIGXFSZ}) sigaction(sig, &state.previous[sig], nullptr);
  state.childGroup = 0;
  state.armed = false;
  if (state.wakeRead >= 0) close(state.wakeRead);
  if (state.wakeWrite >= 0) close(state.wakeWrite);
  state.wakeRead = state.wakeWrite = -1;
}

bool Armed() noexcept {
  return state.armed;
}

int StopSignal() noexcept {
  return state.stopSignal;
}

void HoldSignals() noexcept {
  if (!state.armed || state.held) return;
  sigset_t set = TerminatingSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  state.held = true;
}

void SetChildGroup(pid_t group) noexcept {
  state.childGroup = group;
}

bool TakeResize() noexcept {
  if (!state.resized) return false;
  // Several resizes before this call count as one; a later one sets the flag again.
  state.resized = 0;
  return true;
}

bool TakeResume() noexcept {
  if (!state.resumed) return false;
  state.resumed = 0;
  return true;
}

void DrainWakePipe() noexcept {
  if (state.wakeRead < 0) return;
  char buf[64];
  while (read(state.wakeRead, buf, sizeof buf) > 0) {
  }
}

// Changes nothing in the state, so it may run more than once, as when a crash hook crashes.
void RestoreTerminal() noexcept {
  int saved = errno;
  WriteAll(state.outFd, state.restore, state.restoreLength);
  tcsetattr(state.inFd, TCSANOW, &state.original);
  errno = saved;
}

}  // namespace korvan::terminal_signals
