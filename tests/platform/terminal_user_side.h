// The user's side of a terminal in tests: a pseudo-terminal's master, on which the test reads
// what the program shows and types keys; the terminal host on its slave side; and the keys the
// program reads from it.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard_service.h"
#include "platform/terminal_host.h"

namespace korvan {

// The user's side of a terminal: what it has shown, and keys typed once something is shown.
class UserSide {
 public:
  explicit UserSide(int fd) : fd_(fd) {}
  // Reads what the terminal shows until `text` is there (5 s at most); false when it never is.
  bool WaitFor(const std::string& text) {
    char buffer[512];
    while (shown_.find(text, from_) == std::string::npos) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) return false;
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return false;
      shown_.append(buffer, static_cast<size_t>(n));
    }
    from_ = shown_.find(text, from_) + text.size();
    return true;
  }
  void Type(const std::string& bytes) {
    EXPECT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  const std::string& Shown() const { return shown_; }

 private:
  int fd_;
  std::string shown_;
  size_t from_ = 0;
};

// A terminal of 80 by 25 with the terminal host on it, the start-up probe answered as a legacy
// terminal answers it, or as `probeAnswer`.
struct HostedTerminal {
  explicit HostedTerminal(const std::string& probeAnswer = "\x1b[?1;2c") {
    winsize ws{25, 80, 0, 0};
    if (openpty(&user, &terminal, nullptr, nullptr, &ws) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    side = std::make_unique<UserSide>(user);
    side->Type(probeAnswer);
    std::string error;
    host = TerminalHost::Open(terminal, terminal, TerminalSettings{}, error);
    EXPECT_TRUE(host) << error;
  }
  ~HostedTerminal() {
    host.reset();
    if (user >= 0) close(user);
    if (terminal >= 0) close(terminal);
  }
  HostedTerminal(const HostedTerminal&) = delete;
  HostedTerminal& operator=(const HostedTerminal&) = delete;

  int user = -1, terminal = -1;
  std::unique_ptr<UserSide> side;
  std::unique_ptr<TerminalHost> host;
};

// The keys the program reads within a few seconds, until `count` have come.
inline std::vector<KeyStroke> KeysRead(KeyboardService& keyboard, size_t count) {
  std::vector<KeyStroke> keys;
  for (int wait = 0; wait < 200 && keys.size() < count; ++wait) {
    keyboard.AwaitInput(20);
    while (keys.size() < count && keyboard.CheckKey()) keys.push_back(keyboard.ReadKey());
  }
  return keys;
}

}  // namespace korvan
