// The directory pick list of "File to edit: " in a whole session: every matching file is
// listed whatever the length of its name, a name cut to its column shows the cut and keeps its
// extension, and choosing it opens that very file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(DirectoryPick, ListsEveryNameAndOpensTheOneChosen) {
  struct Case {
    std::string file;   // on the host
    std::string shown;  // in its column of the list
  };
  const std::vector<Case> cases = {
      {"a.pas", "A.PAS        "},
      {"b23456789.pas", "B23456789.PAS"},  // as wide as a column takes
      {"c234567890.pas", "C2345678~.PAS"},
      {"d_name_of_far_more_than_thirty_characters.pas", "D_NAME_O~.PAS"},
  };
  for (size_t picked = 0; picked < cases.size(); ++picked) {
    SCOPED_TRACE(cases[picked].file);
    TempDrive drive;
    for (const Case& c : cases) drive.Write(c.file, c.file + "\r\n");
    Session s(drive);
    s.Keys({kKeyEsc})
        .Keys({kKeyEnter})
        .NoMacroFile()
        .Expect(3, 3, "File to edit: *.PAS", {kKeyEnter});
    s.Step([&] {
      for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(s.Chars(3, 3 + 15 * static_cast<int>(i), 13), cases[i].shown) << s.Screen();
      }
      for (size_t i = 0; i < picked; ++i) s.host().Keys({kKeyRight});
      s.host().Keys({kKeyEnter});
    });
    s.Expect(2, 1, cases[picked].file).Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
}

TEST(DirectoryPick, ANameTooLongForAWindowIsRefusedAndAskedAgain) {
  TempDrive drive;
  const std::string name = std::string(70, 'x') + ".pas";  // C:\ and 74 characters
  drive.Write(name, "long\r\n");
  Session s(drive);
  s.Keys({kKeyEsc})
      .Keys({kKeyEnter})
      .NoMacroFile()
      .Expect(3, 3, "File to edit: *.PAS", {kKeyEnter});
  s.Expect(3, 3, "XXXXXXXX~.PAS", {kKeyEnter})
      .Shows("File name too long", {kKeyEsc})
      .Expect(3, 3, "File to edit: *.PAS", {kKeyEsc})
      .Keys({kKeyEsc})
      .Expect(1, 43, "C:NONAME.1")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read(name), "long\r\n");
}

}  // namespace
}  // namespace korvan
