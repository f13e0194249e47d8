// The File menu's Dir from the menu: the listing is for looking only, so however it ends the
// mask is asked again, until Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kAltF = 0x2100;

TEST(ShowDirectory, AsksForTheMaskAgainAfterEveryListingUntilEsc) {
  struct Case {
    const char* name;
    std::string mask;  // typed over the offered *.PAS; empty takes it
    std::string shown;
    KeyStroke close;
  };
  const std::vector<Case> cases = {
      {"a file picked", "", "PROG.PAS", kKeyEnter},
      {"the list left with Esc", "", "PROG.PAS", kKeyEsc},
      {"no matching file", "*.XYZ", "No matching files found", kKeyEsc},
      {"no such path", "NOWHERE\\*.PAS", "Path not found", kKeyEsc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDrive drive;
    drive.Write("prog.pas", "p\r\n");
    Session s(drive);
    s.FirstStart("").Keys({kAltF, KeyForChar('d')});
    for (int round = 0; round < 2; ++round) {
      s.Shows("File mask: *.PAS").Type(c.mask + "\r").Shows(c.shown, {c.close});
    }
    s.Shows("File mask: *.PAS", {kKeyEsc})
        .Step([&s] { EXPECT_EQ(s.Screen().find("File mask:"), std::string::npos) << s.Screen(); })
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
}

}  // namespace
}  // namespace korvan
