// Keys typed while the program loads: neither the about box nor "Restore previous setup?" takes
// them; only a key pressed while the box is shown closes it.
#include <gtest/gtest.h>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(StartupKeys, KeysTypedBeforeTheAboutBoxAnswerNothing) {
  TempDrive drive;
  drive.Write("prog.pas", "begin\r\nend.\r\n");
  {
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc}).Quit();
    ASSERT_EQ(s.Run(), kExitNormal);
  }
  Session s(drive);
  // More than the type-ahead holds, with an answer to each question among them.
  for (int i = 0; i < 12; ++i) s.host().Keys({KeyForChar('y'), kKeyEnter, kKeyEsc});
  s.Expect(12, 32, "KORVAN version 1.0", {KeyForChar('y')})
      .Expect(12, 29, "Restore previous setup?", {KeyForChar('n')})
      .Expect(3, 3, "File to edit: *.PAS", {kKeyEsc})
      .Expect(1, 1, "   File  Window  Edit  Search", {kKeyEsc})
      .Expect(1, 7, "Line 1    Col 1   Insert Indent     C:NONAME.1")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

}  // namespace
}  // namespace korvan
