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
#include "platform/terminal_user_side.h"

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
  // The child gets the keyboard in the terminal's legacy form whatever the program's own.
  const std::vector<std::pair<std::string, std::string>> terminals = {
      {"legacy", "\x1b[?1;2c"}, {"kitty", "\x1b[?0u\x1b[?62c"}};
  for (const auto& [terminal, probeAnswer] : terminals)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + terminal);
      HostedTerminal t(probeAnswer);
      ASSERT_TRUE(t.host);
      UserSide& side = *t.side;
      TempDrive drive;
      Machine m(*t.host, TestConfig(drive));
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
}

}  // namespace
}  // namespace korvan
