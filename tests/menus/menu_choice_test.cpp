// Keys the menus have no entry for, on the bar and in a pull-down of the running program: the
// menus stay as they were and the program goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

std::string Hex(KeyStroke k) {
  char text[8];
  std::snprintf(text, sizeof text, "%04Xh", k);
  return text;
}

TEST(MenuChoice, KeysWithoutAnEntryLeaveTheMenusAsTheyWere) {
  // Extended keys whose scan code + 128 passes 255, and a few whose value stays below it.
  constexpr KeyStroke kKeys[] = {
      0x8D00,  // Ctrl-Up
      0x9100,  // Ctrl-Down
      0x8500,  // F11
      0x8600,  // F12
      0x8400,  // Ctrl-PgUp
      0x8100,  // Alt-0
      0x9800,  // Alt-Up
      0xA000,  // Alt-Down
      0x9B00,  // Alt-Left
      0x9D00,  // Alt-Right
      0xA500,  // Alt-Tab
      0xFF00,  // the highest scan code
      0x8DE0,  // Ctrl-Up of the grey cursor keys
      0x7300,  // Ctrl-Left
      0x5E00,  // Ctrl-F1
      0x0000,  // Ctrl-Break
  };
  for (bool pullDown : {false, true}) {
    TempDrive drive;
    Session s(drive);
    s.FirstStart("");
    if (pullDown) s.Keys({0x5000});  // Down opens the File pull-down
    std::string before;
    for (KeyStroke k : kKeys) {
      s.Step([&s, &before, k] {
        before = s.Screen();
        s.host().Keys({k});
      });
      s.Step([&s, &before, k, pullDown] {
        EXPECT_EQ(s.Screen(), before) << Hex(k) << (pullDown ? " in a pull-down" : " on the bar");
      });
    }
    s.Shows("File  Window  Edit", {kKeyEsc}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << (pullDown ? "in a pull-down" : "on the bar");
  }
}

}  // namespace
}  // namespace korvan
