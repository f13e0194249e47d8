// A child joined to a terminal: a pseudo-terminal pair stands in for the user's terminal, the
// test playing the terminal emulator on its master side.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/dos_test_fixture.h"
#include "platform/program_exec.h"
#include "platform/terminal_host.h"

namespace korvan {
namespace {

// The headless host with a terminal: cooked while a child runs, as a terminal host leaves it.
class TerminalTestHost : public HeadlessHost {
 public:
  explicit TerminalTestHost(int fd) : fd_(fd) {}
  void LeaveForChild() override {
    termios t{};
    tcgetattr(fd_, &t);
    t.c_lflag |= ICANON | ECHO | ISIG;
    tcsetattr(fd_, TCSANOW, &t);
    ++leaves;
  }
  void ReturnFromChild(std::string_view) override { ++returns; }
  int TerminalInputFd() const override { return fd_; }
  int TerminalOutputFd() const override { return fd_; }
  int leaves = 0;
  int returns = 0;

 private:
  int fd_;
};

TEST(ChildTerminal, InputIsForwardedAndOutputShownOnTheTerminal) {
  int user = -1, terminal = -1;
  ASSERT_EQ(openpty(&user, &terminal, nullptr, nullptr, nullptr), 0);
  TempDrive drive;
  TerminalTestHost host(terminal);
  Machine m(host, TestConfig(drive));

  // The user answers once the child has asked; everything the terminal shows is kept.
  std::string shown;
  std::thread user_side([&] {
    char buffer[512];
    bool answered = false;
    for (;;) {
      pollfd p{user, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      ssize_t n = read(user, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<size_t>(n));
      if (!answered && shown.find("name?") != std::string::npos) {
        answered = write(user, "Ann\r", 4) == 4;
      }
      if (shown.find("bye") != std::string::npos) break;
    }
  });
  int code = -1;
  uint16_t err = ExecProgram(m, "COMMAND.COM",
                             "/c printf 'name?'; read n; printf 'hello %s\\nbye' \"$n\"", &code);
  user_side.join();
  ASSERT_EQ(err, kDosOk);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(host.leaves, 1);
  EXPECT_EQ(host.returns, 1);
  // Echoed once, by the child's own terminal: the user's terminal passed the keys through.
  EXPECT_NE(shown.find("name?Ann\r\nhello Ann\r\nbye"), std::string::npos) << shown;
  EXPECT_EQ(m.video.RowText(1).substr(0, 9), "name?Ann ");
  EXPECT_EQ(m.video.RowText(2).substr(0, 10), "hello Ann ");
  // The terminal is as the host left it for the child: cooked.
  termios t{};
  tcgetattr(terminal, &t);
  EXPECT_TRUE(t.c_lflag & ICANON);
  close(user);
  close(terminal);
}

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

// The keys the program reads within a few seconds, until `count` have come.
std::vector<KeyStroke> KeysRead(KeyboardService& keyboard, size_t count) {
  std::vector<KeyStroke> keys;
  for (int wait = 0; wait < 200 && keys.size() < count; ++wait) {
    keyboard.AwaitInput(20);
    while (keys.size() < count && keyboard.CheckKey()) keys.push_back(keyboard.ReadKey());
  }
  return keys;
}

// Keys typed while a child runs are the child's to read; those it leaves, Esc and Enter
// included, wait for the program after it, as in a PC's type-ahead, and before the keys typed
// later.
TEST(ChildTerminal, KeysTheChildLeavesUnreadComeToTheProgramAfterIt) {
  struct Case {
    const char* what;
    const char* tail;
    std::string answer;  // typed once the child has asked, "" for none
    std::string typed;   // typed once the child says "done"
    std::vector<KeyStroke> keys;
  };
  const std::vector<Case> cases = {
      {"a child that reads nothing",
       "/c printf done; sleep 0.5",
       "",
       "q\r\x1b",
       {0x1071, 0x1C0D, 0x011B}},
      {"a child that reads a line",
       "/c printf 'name?'; read n; printf \"done%s\" \"$n\"; sleep 0.5",
       "Ann\r",
       "x\ry\x1b",
       {0x2D78, 0x1C0D, 0x1579, 0x011B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int user = -1, terminal = -1;
    winsize ws{25, 80, 0, 0};
    ASSERT_EQ(openpty(&user, &terminal, nullptr, nullptr, &ws), 0);
    {
      UserSide side(user);
      side.Type("\x1b[?1;2c");  // the answer to the start-up probe
      std::string error;
      auto host = TerminalHost::Open(terminal, terminal, TerminalSettings{}, error);
      ASSERT_TRUE(host) << error;
      TempDrive drive;
      Machine m(*host, TestConfig(drive));
      std::thread typing([&] {
        if (!c.answer.empty()) {
          if (!side.WaitFor("name?")) return;
          side.Type(c.answer);
        }
        if (side.WaitFor("done")) side.Type(c.typed);
      });
      uint16_t err = ExecProgram(m, "COMMAND.COM", c.tail);
      typing.join();
      ASSERT_EQ(err, kDosOk);
      EXPECT_EQ(KeysRead(m.keyboard, c.keys.size()), c.keys) << side.Shown();
      side.Type("z");
      EXPECT_EQ(KeysRead(m.keyboard, 1), std::vector<KeyStroke>{0x2C7A});
      if (!c.answer.empty()) {
        EXPECT_NE(side.Shown().find("doneAnn"), std::string::npos) << side.Shown();
      }
    }
    close(user);
    close(terminal);
  }
}

}  // namespace
}  // namespace korvan
