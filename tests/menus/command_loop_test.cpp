// Whole sessions of the program, from start-up in an empty directory to the quit: what the user
// sees on the way and what is on the disk afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(CommandLoop, FirstStartShowsTheNoticesAndGivesAnEmptyNonameWindow) {
  TempDrive drive;
  Session s(drive);
  s.Expect(11, 16, "The configuration file KORVAN.CFG was not found.", {kKeyEsc})
      .Expect(12, 32, "KORVAN version 1.0", {kKeyEnter})
      .Expect(3, 3, "File to edit: *.PAS", {kKeyEsc})
      .Expect(1, 1, "   File  Window  Edit  Search", {kKeyEsc})
      .Expect(1, 7, "Line 1    Col 1   Insert Indent     C:NONAME.1")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_FALSE(drive.Exists("noname.1")) << "nothing was typed";
  EXPECT_EQ(drive.Read("korvan.cfg").size(), 4161u);
}

}  // namespace
}  // namespace korvan
