// The editor's idle procedure runs while the editor waits for a key: a lock toggled meanwhile
// shows on the window's top line before any key comes.
#include <gtest/gtest.h>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(IdleIndicators, LocksToggledWhileTheEditorWaitsShowAtOnce) {
  TempDrive drive;
  drive.Write("prog.pas", "begin\r\nend.\r\n");
  Session s(drive);
  KeyboardService& keyboard = s.machine().keyboard;
  auto toggle = [&](uint8_t bits) {
    return [&keyboard, bits] { keyboard.SetFlags(keyboard.Flags() ^ bits); };
  };
  s.FirstStart("prog.pas")
      .Keys({kKeyEsc})
      .Expect(1, 59, "           ")
      .Step(toggle(kScrollLockFlag | kCapsLockFlag))
      .Expect(1, 59, "Scr     CAP")
      .Step(toggle(kScrollLockFlag | kNumLockFlag))
      .Expect(1, 59, "    Num CAP")
      .Type("x")
      .Expect(1, 59, "    Num CAP")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

}  // namespace
}  // namespace korvan
