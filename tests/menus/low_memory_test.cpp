// A session short of conventional memory: windows are opened until their records leave too
// little heap for the menus' screen copies, and the user can still edit, save and quit.
#include <gtest/gtest.h>

#include <cctype>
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
  for (int n = 1; n <= 21; ++n) drive.Write(Name(n), "x\r\n");
  Session s(drive, 76 * 1024);
  s.FirstStart(Name(1)).Keys({kKeyEsc});
  // Windows are opened until no more buffers can be had; each EMS window's records take some
  // conventional memory.
  const std::string full = "Not enough memory to allocate the edit buffer";
  bool filled = false;
  for (int n = 2; n <= 22; ++n) {
    s.Step([&s, &filled, full, n] {
      if (s.Screen().find(full) != std::string::npos) {
        filled = true;
        s.host().Keys({kKeyEsc});
      } else if (n <= 21) {
        s.host().Keys({kF4, kCtrlY});
        s.host().Type(Name(n) + "\r");
      }
    });
  }
  std::string edited;
  s.Step([&s, &edited] {
    // Whatever the windows left, the heap is held at this much, as if a resident program had
    // the rest: room for the bar and the File pull-down, none for the Compiler options.
    constexpr uint32_t kLeft = 1000;
    HeapArena& heap = s.machine().heap;
    ASSERT_GT(heap.TotalFree(), kLeft);
    ASSERT_NE(heap.Allocate(heap.TotalFree() - kLeft), nullptr);
    edited = s.Chars(1, 45, 8);
    edited = edited.substr(0, edited.find(' '));
    for (char& c : edited) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    s.host().Keys({kAltL, kKeyEnter});
  });
  s.Expect(25, 17, "Insufficient memory - press <Esc> to continue...", {kKeyEsc})
      .Expect(25, 6, "F1Help F2Save")
      .Type("y")
      .Keys({kF2})
      // A smaller pull-down still fits: the failure is not kept.
      .Keys({kAltF})
      .Shows("Write to")
      .Keys({kKeyEsc, kKeyEsc})
      .Type("z")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_TRUE(filled);
  ASSERT_FALSE(edited.empty());
  EXPECT_EQ(drive.Read(edited), "yzx\r\n") << edited;
}

}  // namespace
}  // namespace korvan
