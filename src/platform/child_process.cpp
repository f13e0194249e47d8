// A child in a pseudo-terminal: forkpty, an exec-error pipe, a poll loop over the master and
// the terminal, and reaping. The child leads its own session, so a forwarded Ctrl-C reaches
// only it.
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_screen.h"
#include "platform/terminal_signals.h"

namespace korvan {

namespace {

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

// The child's command line and environment, made before the fork: between fork and exec the
// child may only make calls that take no lock another thread of the parent could have held
// (no allocation).
struct ChildImage {
  std::vector<std::string> environment;
  std::vector<char*> argv, envp;
};

void MakeImage(const ChildSetup& setup, ChildImage& image) {
  auto overridden = [&](std::string_view entry) {
    // The terminal's size is the pseudo-terminal's, whatever the parent's shell exported.
    if (entry.starts_with("LINES=") || entry.starts_with("COLUMNS=")) return true;
    return std::any_of(setup.environment.begin(), setup.environment.end(), [&](const auto& e) {
      return entry.size() > e.first.size() && entry.starts_with(e.first) &&
             entry[e.first.size()] == '=';
    });
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) image.environment.emplace_back(*entry);
  }
  for (const auto& [name, value] : setup.environment)
    image.environment.push_back(name + "=" + value);
  for (std::string& entry : image.environment) image.envp.push_back(entry.data());
  image.envp.push_back(nullptr);
  for (const std::string& arg : setup.argv) image.argv.push_back(const_cast<char*>(arg.c_str()));
  image.argv.push_back(nullptr);
}

[[noreturn]] void StartInChild(const ChildSetup& setup, const ChildImage& image, int errorPipe) {
  if (setup.inputFd < 0) {
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig :
       {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD, SIGWINCH, SIGHUP, SIGXFSZ})
    signal(sig, SIG_DFL);
  int err = 0;
  if (chdir(setup.directory.c_str()) != 0) {
    err = errno;
  } else {
    execvpe(image.argv[0], image.argv.data(), image.envp.data());
    err = errno;
  }
  ssize_t ignored = write(errorPipe, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

// What was typed to the child and never read: on a PC those keys would still wait in the
// type-ahead for the program. The pseudo-terminal keeps its input while its master is open, so
// its slave end, opened again once the child is gone, gives them up as they were typed, apart
// from the carriage returns its input mode turned into line feeds.
std::string UnreadInput(int master) {
  std::string unread;
  const char* name = ptsname(master);
  if (name == nullptr) return unread;
  int slave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) return unread;
  termios mode{};
  if (tcgetattr(slave, &mode) == 0) {
    bool crToLf = (mode.c_iflag & ICRNL) != 0 && (mode.c_iflag & IGNCR) == 0;
    // Out of line mode a line not yet ended can be read too.
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    if (tcsetattr(slave, TCSANOW, &mode) == 0) {
      char buffer[4096];
      ssize_t n;
      while ((n = read(slave, buffer, sizeof buffer)) > 0)
        unread.append(buffer, static_cast<size_t>(n));
      if (crToLf) std::replace(unread.begin(), unread.end(), '\n', '\r');
    }
  }
  close(slave);
  return unread;
}

// Ends a child the program will not wait for: its process group and the job its terminal is
// running get SIGHUP, as when a terminal closes; whatever is still there after a moment is
// killed. Returns its wait status.
int EndChild(pid_t pid, int master) {
  pid_t job = tcgetpgrp(master);
  for (pid_t group : {pid, job}) {
    if (group <= 0) continue;
    kill(-group, SIGHUP);
    kill(-group, SIGCONT);
  }
  int status = 0;
  for (int wait = 0; wait < 40; ++wait) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    timespec pause{0, 25 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  kill(-pid, SIGKILL);
  if (job > 0) kill(-job, SIGKILL);
  waitpid(pid, &status, 0);
  return status;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

}  // namespace

int RunChild(const ChildSetup& setup, ChildScreen& screen, int& exitStatus,
             std::string& unreadInput) {
  exitStatus = 0;
  unreadInput.clear();
  if (setup.argv.empty()) return ENOENT;
  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) return errno;

  termios before{};
  termios mode{};
  termios* modeOrNull = nullptr;
  if (setup.inputFd >= 0 && tcgetattr(setup.inputFd, &before) == 0) {
    mode = setup.modes.value_or(before);
    modeOrNull = &mode;
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(setup.rows);
  size.ws_col = 80;
  ChildImage image;
  MakeImage(setup, image);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, modeOrNull, &size);
  if (pid < 0) {
    int err = errno;
    close(errorPipe[0]);
    close(errorPipe[1]);
    return err;
  }
  if (pid == 0) {
    close(errorPipe[0]);
    StartInChild(setup, image, errorPipe[1]);
  }
  close(errorPipe[1]);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  terminal_signals::SetChildGroup(pid);
  int startError = 0;
  ssize_t got;
  do {
    got = read(errorPipe[0], &startError, sizeof startError);
  } while (got < 0 && errno == EINTR);
  close(errorPipe[0]);
  if (got == sizeof startError) {
    int status = 0;
    waitpid(pid, &status, 0);
    terminal_signals::SetChildGroup(0);
    close(master);
    return startError != 0 ? startError : ENOEXEC;
  }

  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  // The child's terminal does the line editing, echo and signals: the real terminal passes
  // every byte through until the child ends.
  if (modeOrNull != nullptr) {
    termios raw = before;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(setup.inputFd, TCSANOW, &raw);
  }
  bool reaped = false;
  bool masterOpen = true;
  bool inputOpen = setup.inputFd >= 0;
  long long drainUntil = 0;
  int status = 0;
  char buffer[8192];
  while (masterOpen) {
    if (!reaped && setup.stopAsked && setup.stopAsked()) {
      status = EndChild(pid, master);
      reaped = true;
      break;
    }
    pollfd fds[2] = {{master, POLLIN, 0}, {setup.inputFd, POLLIN, 0}};
    // Once the child is gone, what is typed stays in the terminal for the program.
    int count = inputOpen && !reaped ? 2 : 1;
    int timeout = reaped ? static_cast<int>(drainUntil - NowMs()) : 50;
    if (reaped && timeout <= 0) break;
    int ready = poll(fds, static_cast<nfds_t>(count), timeout);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) {
        if (setup.outputFd >= 0) WriteAll(setup.outputFd, buffer, static_cast<size_t>(n));
        screen.Feed(buffer, static_cast<size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        masterOpen = false;  // EIO: every slave end has closed
      }
    }
    // Nothing reads a terminal whose every slave end has closed.
    bool childHere = masterOpen && (fds[0].revents & POLLHUP) == 0;
    if (ready > 0 && inputOpen && childHere && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t n = read(setup.inputFd, buffer, sizeof buffer);
      if (n > 0)
        WriteAll(master, buffer, static_cast<size_t>(n));
      else if (n == 0 || (errno != EAGAIN && errno != EINTR))
        inputOpen = false;
    }
    // A grandchild that keeps the terminal open must not keep us waiting: once the child is
    // gone, what is still on the way is read for a short while.
    if (!reaped && waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      drainUntil = NowMs() + 50;
    }
  }
  if (!reaped) waitpid(pid, &status, 0);
  terminal_signals::SetChildGroup(0);
  if (setup.inputFd >= 0) unreadInput = UnreadInput(master);
  close(master);
  if (modeOrNull != nullptr) tcsetattr(setup.inputFd, TCSADRAIN, &before);
  exitStatus = ExitCodeOf(status);
  return 0;
}

}  // namespace korvan
