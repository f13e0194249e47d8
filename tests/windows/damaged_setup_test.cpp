// Restoring the previous setup from a configuration file whose window names have damaged
// lengths: every window to reopen still asks for its file, offering the name as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(DamagedSetup, EveryWindowToReopenAsksForItsFileWithTheNameRepaired) {
  struct Case {
    const char* name;
    std::vector<int> damaged;  // windows whose name length byte is spoilt
    uint8_t length;
  };
  const std::vector<Case> cases = {
      {"first window", {1}, 90},
      {"second window", {2}, 255},
      {"every window", {1, 2}, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDrive drive;
    drive.Write("one.pas", "one\r\n");
    drive.Write("two.pas", "two\r\n");
    {
      Session s(drive);
      s.FirstStart("one.pas").Keys({kKeyEsc, kF4, kCtrlY}).Type("two.pas\r").Quit();
      EXPECT_EQ(s.Run(), kExitNormal);
    }
    std::string image = drive.Read("korvan.cfg");
    ASSERT_EQ(image.size(), 4161u);
    for (int n : c.damaged) {
      image[settings_offset::kEditWindows + (n - 1) * settings_offset::kEditWindowSize +
            edit_window_offset::kFileName] = static_cast<char>(c.length);
    }
    drive.Write("korvan.cfg", image);
    Session s(drive);
    s.Keys({kKeyEnter})
        .Expect(12, 29, "Restore previous setup?", {KeyForChar('y')})
        .Expect(3, 3, "File to edit: C:\\ONE.PAS", {kKeyEnter})
        .Expect(3, 3, "File to edit: C:\\TWO.PAS", {kKeyEnter})
        .Keys({kKeyEsc})
        .Expect(2, 1, "two")
        .Keys({kF6})
        .Expect(2, 1, "one")
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
}

}  // namespace
}  // namespace korvan
