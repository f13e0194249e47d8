// A session short of conventional memory: many windows leave too little heap for the menus'
// screen copies, and the user can still edit, save and quit.
#include <gtest/gtest.h>

#include <string>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kAltL = 0x2600, kAltF = 0x2100;

std::string Name(int n) {
  return "p" + std::to_string(n) + ".pas";
}

TEST(LowMemory, AMenuWithoutRoomSaysSoAndTheEditorStillSavesAndQuits) {
  TempDrive drive;
  constexpr int kWindows = 16;  // as many EMS windows as fit; their records fill the heap
  for (int n = 1; n <= kWindows; ++n) drive.Write(Name(n), "x\r\n");
  Session s(drive, 76 * 1024);
  s.FirstStart(Name(1)).Keys({kKeyEsc});
  for (int n = 2; n <= kWindows; ++n) s.Keys({kF4, kCtrlY}).Type(Name(n) + "\r");
  s.Expect(1, 43, "C:P16.PAS")
      // The Compiler pull-down of the Language menu finds no room.
      .Keys({kAltL, kKeyEnter})
      .Expect(25, 17, "Insufficient memory - press <Esc> to continue...", {kKeyEsc})
      .Expect(25, 6, "F1Help F2Save")
      .Type("y")
      .Keys({kF2})
      // A smaller pull-down still fits: the failure is not kept.
      .Keys({kAltF})
      .Shows("Load")
      .Keys({kKeyEsc, kKeyEsc})
      .Type("z")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read(Name(kWindows)), "yzx\r\n\x1A");
}

}  // namespace
}  // namespace korvan
