// The commands this version does not have yet say so when chosen, from the menus and from the
// editor's keys, and the session goes on.
#include <gtest/gtest.h>

#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

// Chooses each command in a session of its own, expects the notice, closes it and then leaves the
// program normally. A case is just a name for failure messages and the keys that reach the command
// from the editor.
constexpr KeyStroke kF10 = 0x4400, kAltF10 = 0x7100, kAltM = 0x3200;

TEST(UnbuiltCommands, SayTheyAreNotAvailableAndTheSessionGoesOn) {
  struct Case {
    const char* name;
    std::vector<KeyStroke> keys;
  };
  auto letter = [](char c) { return KeyForChar(c); };
  const std::vector<Case> cases = {
      {"Alt-F10 in the editor", {kAltF10}},     {"Alt-F10 on the menu bar", {kF10, kAltF10}},
      {"Playback", {kAltM, letter('p')}},       {"Record", {kAltM, letter('r')}},
      {"record Off", {kAltM, letter('o')}},     {"macro Load", {kAltM, letter('l')}},
      {"Merge", {kAltM, letter('m')}},          {"macro Save", {kAltM, letter('s')}},
      {"list", {kAltM, letter('i')}},           {"macro Edit", {kAltM, letter('e')}},
      {"macro Delete", {kAltM, letter('d')}},   {"delete All", {kAltM, letter('a')}},
      {"playback delay", {kAltM, letter('y')}}, {"macro processing", {kAltM, letter('t')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDrive drive;
    Session s(drive);
    s.FirstStart("").Keys({kKeyEsc});
    // One step per key, so a menu letter is given only at the wait after Alt-M has been handled.
    for (KeyStroke k : c.keys) s.Keys({k});
    // Esc is given in this step, but its effect shows only at the next wait, so the check that the
    // notice has gone needs a step of its own.
    s.Shows("This command is not available yet", {kKeyEsc})
        .Step(
            [&s] { EXPECT_EQ(s.Screen().find("not available"), std::string::npos) << s.Screen(); })
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
}

}  // namespace
}  // namespace korvan
