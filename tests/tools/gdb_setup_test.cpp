// How the debugger stand-in starts gdb: the full-screen layout only where it can be shown, the
// program stopped at its start, and the function keys added to the user's own readline file.
#include "gdb_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan::tools {
namespace {

// The 80 by 25 rows differ in one thing from an accepted case: the terminal name, the flag or the
// size. 79 columns or 23 rows are already too few.
TEST(GdbSetup, TheFullScreenLayoutNeedsATerminalItFits) {
  struct Case {
    const char* term;
    bool terminals;
    int columns, rows;
    bool tui;
  } cases[] = {
      {"xterm-256color", true, 80, 25, true}, {"tmux-256color", true, 132, 43, true},
      {"dumb", true, 80, 25, false},          {"", true, 80, 25, false},
      {nullptr, true, 80, 25, false},         {"xterm", false, 80, 25, false},
      {"xterm", true, 79, 25, false},         {"xterm", true, 80, 23, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TuiUsable(c.term, c.terminals, c.columns, c.rows), c.tui)
        << (c.term ? c.term : "(none)") << " " << c.columns << "x" << c.rows;
  }
}

TEST(GdbSetup, GdbStartsTheProgramWithItsArguments) {
  using Args = std::vector<std::string>;
  // The -ex commands run in order, so paging and confirmation are off before start runs the
  // program to a temporary breakpoint at main. After --args everything belongs to the program, so
  // gdb's own options must precede it; "two words" stays one element and needs no quoting.
  EXPECT_EQ(GdbArguments(true, "/w", "/w/prog", {"one", "two words"}),
            (Args{"gdb", "-q", "-tui", "--directory=/w", "-ex", "set pagination off", "-ex",
                  "set confirm off", "-ex", "start", "--args", "/w/prog", "one", "two words"}));
  // An empty directory drops the whole --directory option rather than leaving it without a value.
  EXPECT_EQ(GdbArguments(false, "", "prog", {}),
            (Args{"gdb", "-q", "-ex", "set pagination off", "-ex", "set confirm off", "-ex",
                  "start", "--args", "prog"}));
}

TEST(GdbSetup, TheKeysFollowTheUsersOwnBindings) {
  const std::string keys = DebuggerKeyBindings("/home/u/.inputrc");
  // The include must be at position 0: readline lets a later binding replace an earlier one, so
  // the debugger's keys win where the user's file binds the same key.
  EXPECT_EQ(keys.rfind("$include /home/u/.inputrc\n", 0), 0u) << keys;
  // The file holds a backslash and an n, which readline turns into the newline that enters the
  // command.
  for (const char* binding : {"\"\\e[18~\": \"step\\n\"\n", "\"\\e[19~\": \"next\\n\"\n",
                              "\"\\e[20~\": \"continue\\n\"\n", "\"\\e[19;3~\": \"finish\\n\"\n"}) {
    EXPECT_NE(keys.find(binding), std::string::npos) << binding;
  }
  // Without a user file no include line may be written.
  EXPECT_EQ(DebuggerKeyBindings("").find("$include"), std::string::npos);
}

}  // namespace
}  // namespace korvan::tools
