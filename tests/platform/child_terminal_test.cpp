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

#include "platform/dos_test_fixture.h"
#include "platform/program_exec.h"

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
  void ReturnFromChild() override { ++returns; }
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

}  // namespace
}  // namespace korvan
