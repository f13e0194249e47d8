// The terminal host on a pseudo-terminal: the probe, modes on and off, input into keystrokes,
// the Esc timeout, lock states, resize, a child program's turn, stop signals and a lost terminal.
#include "platform/terminal_host.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dos_test_fixture.h"
#include "platform/exit_steps.h"
#include "platform/keyboard_service.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

class Pty {
 public:
  Pty() {
    winsize ws{25, 80, 0, 0};
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    tcgetattr(slave, &original);
  }
  ~Pty() {
    if (master >= 0) close(master);
    close(slave);
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything the host has written so far.
  std::string Output() {
    std::string out;
    char buf[8192];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 20) > 0) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  void Resize(int cols, int rows) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ioctl(master, TIOCSWINSZ, &ws);
    raise(SIGWINCH);
  }
  bool Raw() {
    termios t{};
    tcgetattr(slave, &t);
    return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (t.c_iflag & IXON) == 0;
  }
  bool AsAtStart() {
    termios t{};
    tcgetattr(slave, &t);
    return t.c_lflag == original.c_lflag && t.c_iflag == original.c_iflag &&
           t.c_oflag == original.c_oflag;
  }
  int master = -1, slave = -1;
  termios original{};
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::unique_ptr<TerminalHost> OpenOn(Pty& pty, const std::string& answers) {
  pty.Type(answers);
  std::string error;
  auto host = TerminalHost::Open(pty.slave, pty.slave, TerminalSettings{}, error);
  EXPECT_TRUE(host) << error;
  return host;
}

std::string Keys(KeyboardService& keyboard) {
  std::string text;
  while (auto key = keyboard.CheckKey()) {
    char word[8];
    std::snprintf(word, sizeof word, "%s%04X", text.empty() ? "" : " ", keyboard.ReadKey());
    text += word;
  }
  return text;
}

TEST(TerminalHost, ProbeChoosesTheKeyboardModeAndEveryModeIsPutBack) {
  struct Case {
    const char* answers;
    TerminalHost::InputMode mode;
    const char* on;
    const char* off;
  };
  const Case cases[] = {
      {"\x1b[?1;2c", TerminalHost::InputMode::kLegacy, "\x1b[?1036h", "\x1b[?1036l"},
      {"\x1b[>4;0m\x1b[?1;2c", TerminalHost::InputMode::kModifyOtherKeys, "\x1b[>4;2m", "\x1b[>4m"},
      {"\x1b[?0u\x1b[?62c", TerminalHost::InputMode::kKitty, "\x1b[>29u", "\x1b[<u"},
  };
  for (const Case& c : cases) {
    Pty pty;
    {
      auto host = OpenOn(pty, c.answers);
      ASSERT_TRUE(host);
      EXPECT_EQ(host->Mode(), c.mode) << c.on;
      std::string started = pty.Output();
      EXPECT_TRUE(Has(started, "\x1b[?1049h")) << c.on;
      EXPECT_TRUE(Has(started, "\x1b[?u\x1b[?4m\x1b[c")) << c.on;
      EXPECT_TRUE(Has(started, c.on)) << c.on;
      EXPECT_TRUE(pty.Raw());
    }
    std::string ended = pty.Output();
    EXPECT_TRUE(Has(ended, c.off)) << c.off;
    EXPECT_TRUE(Has(ended, "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l")) << c.off;
    EXPECT_TRUE(pty.AsAtStart());
  }
}

TEST(TerminalHost, ATerminalThatDoesNotAnswerIsLegacyAndANonTerminalIsRefused) {
  Pty pty;
  auto host = OpenOn(pty, "");
  ASSERT_TRUE(host);
  EXPECT_EQ(host->Mode(), TerminalHost::InputMode::kLegacy);
  host.reset();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  EXPECT_FALSE(TerminalHost::Open(fds[0], fds[1], TerminalSettings{}, error));
  EXPECT_TRUE(Has(error, "terminal"));
  close(fds[0]);
  close(fds[1]);
}

TEST(TerminalHost, InputBecomesKeystrokesWithEscByTimeout) {
  Pty pty;
  auto host = OpenOn(pty, "\x1b[?1;2c");
  VideoMemory video;
  KeyboardService keyboard(*host, video);
  pty.Type("a\x1b[1;5D\x1bx\x03");
  host->PollInput(keyboard, 200);
  EXPECT_EQ(Keys(keyboard), "1E61 7300 2D00 2E03");
  pty.Type("\x1b");
  EXPECT_EQ(keyboard.ReadKey(), 0x011B);  // waits, then the pause makes it Esc
  // Keys that do not fit the type-ahead wait in the host.
  pty.Type(std::string(20, 'q'));
  host->PollInput(keyboard, 100);
  EXPECT_EQ(keyboard.Waiting(), KeyboardService::kRingSize);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(keyboard.ReadKey(), 0x1071) << i;
  EXPECT_EQ(keyboard.CheckKey(), std::nullopt);
  // Discarding the type-ahead drops those too.
  pty.Type(std::string(20, 'w'));
  host->PollInput(keyboard, 100);
  keyboard.Discard();
  EXPECT_EQ(keyboard.CheckKey(), std::nullopt);
}

// A paste many times the terminal's own input queue, written while the program reads it: the
// host takes from the terminal only as the keys are read (checks for keys while the type-ahead
// is full read nothing), and every key comes, in order, marked as pasted, with the key typed
// after the paste last.
TEST(TerminalHost, ALargePasteIsReadAsItsKeysAreTakenAndArrivesWholeInOrder) {
  Pty pty;
  auto host = OpenOn(pty, "\x1b[?1;2c");
  ASSERT_TRUE(host);
  VideoMemory video;
  KeyboardService keyboard(*host, video);
  std::string text, expected;
  for (int n = 0; text.size() < (1 << 20); ++n) {
    std::string line = "line " + std::to_string(n) + " of the paste\n";
    text += line;
    line.back() = '\r';  // a line end is the Enter key
    expected += line;
  }
  const std::string bytes = "\x1b[200~" + text + "\x1b[201~z";
  std::atomic<size_t> written = 0;
  std::thread writer([&] {
    for (size_t at = 0; at < bytes.size();) {
      ssize_t n = write(pty.master, bytes.data() + at, std::min<size_t>(4096, bytes.size() - at));
      if (n <= 0) break;
      at += static_cast<size_t>(n);
      written = at;
    }
  });
  // The program checks for keys while it draws, with the type-ahead full.
  for (int i = 0; i < 20; ++i) {
    usleep(3000);
    host->PollInput(keyboard, 0);
  }
  EXPECT_EQ(keyboard.Waiting(), KeyboardService::kRingSize);
  EXPECT_LT(written.load(), bytes.size() / 4) << "the terminal was read ahead of the keys";
  // Every key until the terminal has been quiet for half a second; the last one typed.
  std::string got;
  bool allPasted = true;
  for (;;) {
    if (!keyboard.CheckKey()) host->PollInput(keyboard, 500);
    if (!keyboard.CheckKey()) break;
    got += static_cast<char>(keyboard.ReadKey() & 0xFF);
    allPasted = allPasted && (keyboard.LastReadPasted() || got.size() > expected.size());
  }
  writer.join();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), 'z');
  EXPECT_FALSE(keyboard.LastReadPasted());
  got.pop_back();
  EXPECT_TRUE(allPasted);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected) << "the first difference at "
                               << std::mismatch(got.begin(), got.end(), expected.begin()).first -
                                      got.begin();
}

// A host on a pseudo-terminal that gave `answers` to the probe, and its keyboard.
struct ProbedHost {
  explicit ProbedHost(const std::string& answers)
      : host(OpenOn(pty, answers)), keyboard(*host, video) {}
  Pty pty;
  std::unique_ptr<TerminalHost> host;
  VideoMemory video;
  KeyboardService keyboard;
};

// Keys typed while the terminal is probed, an Esc still waiting for its pause, and the probe's
// answers however late they come: a discard drops the keys, and the answers never become keys.
TEST(TerminalHost, DiscardDropsTypedAheadAndLateProbeAnswersAreNeverKeys) {
  ProbedHost r("ab\x1b[?62c\x1b[A");
  ASSERT_TRUE(r.host);
  r.pty.Type(std::string(20, 'q') + "\x1b");
  r.host->PollInput(r.keyboard, 0);
  r.keyboard.Discard();
  r.host->PollInput(r.keyboard, 100);  // longer than an Esc's pause
  EXPECT_EQ(r.keyboard.CheckKey(), std::nullopt);
  r.pty.Type("\x1b[?1u\x1b[>4;2mx\x1b[?64;1;2;6;9;15;18;21;22c\x1b[?62;22cy");
  r.host->PollInput(r.keyboard, 100);
  EXPECT_EQ(Keys(r.keyboard), "2D78 1579");
  EXPECT_EQ(r.host->Mode(), TerminalHost::InputMode::kLegacy) << "chosen by the probe alone";
}

// A terminal slow to answer: its answer comes after the probe gave up, cut after the ESC. Until
// the answer is in, the ESC waits longer for what follows it; after it, Esc is Esc again.
TEST(TerminalHost, ALateAnswerCutAfterItsEscIsNoKey) {
  ProbedHost r("");
  ASSERT_TRUE(r.host);
  r.pty.Type("\x1b");
  r.host->PollInput(r.keyboard, 100);  // longer than an Esc's pause
  r.pty.Type("[?62;22cx");
  r.host->PollInput(r.keyboard, 100);
  EXPECT_EQ(Keys(r.keyboard), "2D78");
  r.pty.Type("\x1b");
  EXPECT_EQ(r.keyboard.ReadKey(), 0x011B);
}

TEST(TerminalHost, KittyGivesLockStatesAndScrollLockToggles) {
  Pty pty;
  auto host = OpenOn(pty, "\x1b[?0u\x1b[?62c");
  VideoMemory video;
  KeyboardService keyboard(*host, video);
  keyboard.SetFlags(kInsertFlag);
  pty.Type("\x1b[97;65;65u\x1b[57359;65u");
  host->PollInput(keyboard, 100);
  EXPECT_EQ(Keys(keyboard), "1E41");
  EXPECT_EQ(keyboard.Flags(), kInsertFlag | kCapsLockFlag | kScrollLockFlag);
  pty.Type("\x1b[97;129u\x1b[24;134~");  // Ctrl-Shift-F12, Num Lock on
  host->PollInput(keyboard, 100);
  EXPECT_EQ(Keys(keyboard), "1E61");
  EXPECT_EQ(keyboard.Flags(), kInsertFlag | kNumLockFlag);
}

TEST(TerminalHost, ResizeShowsANoticeUntilLargeEnoughThenRedraws) {
  Pty pty;
  auto host = OpenOn(pty, "\x1b[?1;2c");
  VideoMemory video;
  KeyboardService keyboard(*host, video);
  video.WriteString(3, 5, "hello", 0x1E);
  host->Present(video);
  EXPECT_TRUE(Has(pty.Output(), "hello"));
  pty.Resize(60, 20);
  host->PollInput(keyboard, 0);
  std::string notice = pty.Output();
  EXPECT_TRUE(Has(notice, "Korvan needs a terminal")) << notice;
  EXPECT_EQ(host->HostRows(), 20);
  video.WriteString(4, 5, "world", 0x1E);
  host->Present(video);
  EXPECT_FALSE(Has(pty.Output(), "world")) << "nothing drawn on a terminal too small";
  // Keys typed meanwhile wait until the screen can be seen.
  pty.Type("ab");
  host->PollInput(keyboard, 100);
  EXPECT_EQ(keyboard.CheckKey(), std::nullopt);
  pty.Resize(80, 25);
  host->PollInput(keyboard, 0);
  std::string redraw = pty.Output();
  EXPECT_TRUE(Has(redraw, "\x1b[2J"));
  EXPECT_TRUE(Has(redraw, "hello"));
  EXPECT_TRUE(Has(redraw, "world"));
  EXPECT_EQ(Keys(keyboard), "1E61 3062");
}

TEST(TerminalHost, AChildProgramGetsTheUsersModesAndTheScreenComesBackWhole) {
  Pty pty;
  auto host = OpenOn(pty, "\x1b[?0u\x1b[?62c");
  VideoMemory video;
  video.WriteString(1, 1, "editor", 0x07);
  host->Present(video);
  pty.Output();
  EXPECT_EQ(host->TerminalInputFd(), pty.slave);
  EXPECT_EQ(host->TerminalOutputFd(), pty.slave);
  host->LeaveForChild();
  std::string left = pty.Output();
  EXPECT_TRUE(Has(left, "\x1b[<u"));
  EXPECT_TRUE(Has(left, "\x1b[0m\x1b[0 q\x1b[?25h"));
  // The child goes on from the program's screen, as it would on a PC.
  EXPECT_FALSE(Has(left, "\x1b[?1049l"));
  // Its pseudo-terminal gets the user's modes; the terminal stays raw, so that a Ctrl-C typed
  // as the child starts is never a signal for the program.
  EXPECT_TRUE(pty.Raw());
  std::optional<termios> modes = host->ChildTerminalModes();
  ASSERT_TRUE(modes.has_value());
  EXPECT_EQ(modes->c_lflag, pty.original.c_lflag);
  EXPECT_EQ(modes->c_iflag, pty.original.c_iflag);
  host->Present(video);
  EXPECT_EQ(pty.Output(), "") << "the child has the screen";
  host->ReturnFromChild({});
  EXPECT_TRUE(pty.Raw());
  std::string back = pty.Output();
  EXPECT_TRUE(Has(back, "\x1b[?1049h"));
  EXPECT_TRUE(Has(back, "\x1b[>29u"));
  host->Present(video);
  std::string redraw = pty.Output();
  EXPECT_TRUE(Has(redraw, "\x1b[2J"));
  EXPECT_TRUE(Has(redraw, "editor"));
}

TEST(TerminalHost, AChildStartsAtTheCursorTheProgramLeft) {
  Pty pty;
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  auto feed = [&] {
    std::string bytes = pty.Output();
    vterm_input_write(vt, bytes.data(), bytes.size());
  };
  auto host = OpenOn(pty, "\x1b[?0u\x1b[?62c");
  VideoMemory video;
  // The DOS shell's line is written and the shell goes on below it.
  video.WriteString(1, 1, "Type EXIT to return", 0x07);
  video.SetCursor(2, 1);
  host->Present(video);
  host->LeaveForChild();
  feed();
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.col, 0);
  host->ReturnFromChild({});
  vterm_free(vt);
}

TEST(TerminalHost, StopSignalsAndALostTerminalEndTheProgramFromPoll) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    Pty pty;
    auto host = OpenOn(pty, "\x1b[?1;2c");
    VideoMemory video;
    KeyboardService keyboard(*host, video);
    int stoppedWith = 0;
    host->SetStopHandler([&](int s) {
      stoppedWith = s;
      EndProgram(128 + s);
    });
    raise(sig);
    try {
      keyboard.ReadKey();
      ADD_FAILURE() << "no stop for signal " << sig;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 128 + sig);
    }
    EXPECT_EQ(stoppedWith, sig);
  }
  Pty pty;
  auto host = OpenOn(pty, "\x1b[?1;2c");
  VideoMemory video;
  KeyboardService keyboard(*host, video);
  close(pty.master);
  pty.master = -1;
  try {
    keyboard.ReadKey();
    ADD_FAILURE() << "no stop for a lost terminal";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 128 + SIGHUP);
  }
}

TEST(TerminalHost, TerminalFeaturesComeFromTheTerminalDatabase) {
  struct Case {
    const char* term;
    const char* tmux;
    bool erase;
    bool saveCursor;
  };
  const Case cases[] = {
      {"xterm", nullptr, true, true},
      {"xterm-256color", nullptr, true, true},
      {"linux", nullptr, true, true},
      {"vt100", nullptr, false, true},
      {"screen", nullptr, false, true},
      {"dumb", nullptr, false, false},
      // tmux erases so and keeps the cursor, whatever its entry says
      {"tmux-256color", "/tmp/tmux-0/default,1,0", true, true},
      {"no-such-terminal", nullptr, false, false},
      {nullptr, nullptr, false, false},
  };
  for (const Case& c : cases) {
    TerminalFeatures features = TerminalSettingsFor(nullptr, c.tmux, c.term).features;
    EXPECT_EQ(features.backgroundErase, c.erase) << (c.term ? c.term : "no TERM");
    EXPECT_EQ(features.saveCursor, c.saveCursor) << (c.term ? c.term : "no TERM");
  }
}

// A compiled terminfo entry: `wide` for the format with 32-bit numbers; the flags set by their
// places, the strings at theirs (-2: cancelled).
std::string EntryBytes(bool wide, const std::vector<int>& flags,
                       const std::vector<std::pair<int, std::string>>& strings) {
  auto shortOf = [](int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  };
  const std::string names = "test|a test terminal";
  std::string flagBytes(29, '\0');
  for (int f : flags) flagBytes[static_cast<size_t>(f)] = 1;
  std::vector<int> offsets(129, -1);
  std::string table;
  for (const auto& [index, text] : strings) {
    if (text == "-2") {
      offsets[static_cast<size_t>(index)] = -2;
      continue;
    }
    offsets[static_cast<size_t>(index)] = static_cast<int>(table.size());
    table += text + '\0';
  }
  std::string bytes = shortOf(wide ? 01036 : 0432) + shortOf(static_cast<int>(names.size()) + 1) +
                      shortOf(29) + shortOf(1) + shortOf(129) +
                      shortOf(static_cast<int>(table.size()));
  bytes += names + '\0' + flagBytes;
  if (bytes.size() % 2 != 0) bytes += '\0';
  bytes += wide ? std::string("\x50\0\0\0", 4) : shortOf(80);
  for (int o : offsets) bytes += shortOf(o);
  return bytes + table;
}

TEST(TerminalHost, TerminalEntriesAreReadInBothFormatsAndAFaultyOneGivesNothing) {
  const std::string esc7 =
                        "\x1b"
                        "7",
                    esc8 =
                        "\x1b"
                        "8";
  struct Case {
    const char* what;
    std::string bytes;
    bool erase;
    bool saveCursor;
  };
  const std::string whole = EntryBytes(false, {28}, {{126, esc8}, {128, esc7}});
  const Case cases[] = {
      {"16-bit numbers", whole, true, true},
      {"32-bit numbers", EntryBytes(true, {28}, {{126, esc8}, {128, esc7}}), true, true},
      {"no bce, sc as CSI s", EntryBytes(true, {0, 1}, {{126, "\x1b[u"}, {128, "\x1b[s"}}), false,
       false},
      {"sc cancelled", EntryBytes(false, {28}, {{126, esc8}, {128, "-2"}}), true, false},
      {"cut short", whole.substr(0, whole.size() - 3), false, false},
      {"not an entry", "#!/bin/sh\necho\n", false, false},
  };
  TempDrive dirs;
  for (const Case& c : cases) {
    std::filesystem::create_directories(dirs.Path("db/t"));
    dirs.Write("db/t/test", c.bytes);
    TerminalFeatures f = TerminalFeaturesIn("test", {dirs.Path("none"), dirs.Path("db")});
    EXPECT_EQ(f.backgroundErase, c.erase) << c.what;
    EXPECT_EQ(f.saveCursor, c.saveCursor) << c.what;
  }
  // A directory named by the letter's code, as some systems keep them; a name with a slash is
  // never looked for.
  std::filesystem::create_directories(dirs.Path("hex/74"));
  dirs.Write("hex/74/test", whole);
  EXPECT_TRUE(TerminalFeaturesIn("test", {dirs.Path("hex")}).saveCursor);
  std::filesystem::create_directories(dirs.Path("t"));
  dirs.Write("t/test", whole);  // db/./../t/test
  EXPECT_FALSE(TerminalFeaturesIn("../t/test", {dirs.Path("db")}).backgroundErase);
}

}  // namespace
}  // namespace korvan
