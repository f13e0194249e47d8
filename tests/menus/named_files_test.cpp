// Files named on the command line: opened as the start-up windows in place of the previous
// setup and the "File to edit: " question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

// The order of `files` is the order the windows open in; names are passed on as given, relative or
// absolute, in the host's spelling.
MachineConfig Named(const TempDrive& drive, std::vector<std::string> files) {
  MachineConfig c = TestConfig(drive);
  c.startFiles = std::move(files);
  return c;
}

// The windows' lines of the Window menu's Pick list, one string.
std::string PickList(Session& s) {
  std::string text;
  // Rows 11 to 14 make four fields of 22 characters, each closed by "|", so a comparison sees
  // trailing blanks and the row below the third window too.
  for (int row = 11; row <= 14; ++row) text += s.Chars(row, 30, 22) + "|";
  return text;
}

TEST(NamedFiles, EachFileOpensInItsOwnWindowAndTheLastIsCurrent) {
  TempDrive drive;
  drive.Write("one.pas", "first\r\n");
  std::filesystem::create_directory(drive.Path("sub"));
  drive.Write("sub/Two.pas", "second\n");
  drive.Write("Makefile", "all:\n");
  // The second name takes a detour through "..", the third is an absolute host path and the fourth
  // repeats the first. The repeat neither adds a window nor makes ONE.PAS current: the Makefile's
  // "all:" is on the screen afterwards.
  Session s(Named(drive, {"one.pas", "sub/../sub/Two.pas", drive.Path("Makefile"), "one.pas"}));
  std::string pick;
  s.Keys({kKeyEsc})
      .Expect(12, 32, "KORVAN version 1.0", {kKeyEnter})
      .NoMacroFile()
      .Keys({kKeyEsc})
      .Expect(2, 1, "all:")
      .Type("x")
      .Keys({kF2, kF6})
      .Expect(2, 1, "first", {kF6})
      .Expect(2, 1, "second", {kAltW, KeyForChar('p')})
      .Step([&] {
        // This runs inside Run, while the list is still on the screen; `pick` stays empty until
        // then, so it is compared only after Run returns.
        pick = PickList(s);
        s.host().Keys({kKeyEsc, kKeyEsc, kKeyEsc});
      })
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  // Pads to the 22 columns PickList reads for each row.
  auto line = [](std::string text) {
    text.resize(22, ' ');
    return text + "|";
  };
  EXPECT_EQ(pick, line("A. C:\\ONE.PAS") + line("B. C:\\SUB\\TWO.PAS") + line("C. C:\\MAKEFILE.") +
                      line(std::string(22, '\xC4')))
      << "one window per file, the one named twice once, no default extension";
  // Six characters cover the typed x and a line end that is still a bare LF after F2.
  EXPECT_EQ(drive.Read("Makefile").substr(0, 6), "xall:\n");
  EXPECT_FALSE(drive.Exists("makefile.pas"));
}

TEST(NamedFiles, ANewFileIsOfferedAndTheRestoreQuestionIsNotAsked) {
  struct Case {
    char answer;
    const char* status;  // the current window's name on the status row
  };
  // With y the new file, named last, is current; with n it gets no window and OLD.PAS stays
  // current.
  for (Case c : {Case{'y', "C:NEW.PAS "}, Case{'n', "C:OLD.PAS "}}) {
    TempDrive drive;
    drive.Write("old.pas", "kept\r\n");
    {
      // A first run on the same drive, ended before the second starts, so the second script meets
      // no configuration notice and no macro question and begins at the about box.
      Session first(drive);
      first.FirstStart("").Keys({kKeyEsc}).Quit();
      ASSERT_EQ(first.Run(), kExitNormal);
    }
    Session s(Named(drive, {"old.pas", "new.pas"}));
    s.Keys({kKeyEnter})
        .Shows("New file.  Create?", {KeyForChar(c.answer)})
        .Keys({kKeyEsc})
        .Expect(1, 43, c.status)
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << c.answer;
    EXPECT_EQ(drive.Read("old.pas"), "kept\r\n") << c.answer;
  }
}

// A file over the buffer's limit, and a name too long for a window, are reported in the words
// Load and the file-name entry use; a file of the limit opens.
TEST(NamedFiles, AFileTooLargeOrANameTooLongSaysWhy) {
  TempDrive drive;
  const std::string text = "x := 1;\r\n";
  std::string fits;
  while (fits.size() + text.size() <= kTextLimit) fits += text;
  // The loop stops less than one 9-byte line short of the limit, so 0 to 8 blanks bring the text
  // to exactly kTextLimit; big.pas has one byte more.
  fits += std::string(kTextLimit - fits.size(), ' ');
  drive.Write("big.pas", fits + " ");
  drive.Write("fits.pas", fits);
  std::filesystem::create_directory(drive.Path("sub"));
  const std::string longName = "sub/" + std::string(61, 'n') + ".pas";  // C:\SUB\N...N.PAS: 72
  drive.Write(longName, text);
  // The file that fits comes last, which shows that the two refusals before it don't stop the rest
  // from opening.
  Session s(Named(drive, {"big.pas", longName, "fits.pas"}));
  s.Keys({kKeyEsc})
      .Keys({kKeyEnter})
      .NoMacroFile()
      .Shows("File too large for the edit buffer")
      .Shows("big.pas", {kKeyEsc})
      .Shows("File name too long")
      .Shows(longName, {kKeyEsc})
      .Keys({kKeyEsc})
      .Expect(1, 43, "C:FITS.PAS ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(NamedFiles, NamesLeftWithoutAWindowAreReportedAndTheRestOpened) {
  TempDrive drive;
  std::vector<std::string> names;
  for (int k = 1; k <= 23; ++k) {
    names.push_back("f" + std::to_string(k) + ".pas");
    drive.Write(names.back(), std::to_string(k) + "\r\n");
  }
  names.insert(names.begin(), "\xe6\x97\xa5.pas");  // no code page 437 form
  std::filesystem::create_directory(drive.Path("src"));
  // Both unusable names now stand ahead of f1.pas, so their two error boxes come before any window
  // opens.
  names.insert(names.begin() + 1, "src");  // a directory
  MachineConfig config = Named(drive, names);
  // 247014 bytes, with no EMS beside them, hold three windows here: F1 to F3 open, F4 is named in
  // the message, and F5 to F23 are the "19 more".
  config.heapBytes = 3 * 65954 + 16384 + 32768;
  config.emsKb = 0;
  Session s(config);
  s.Keys({kKeyEsc})
      .Keys({kKeyEnter})
      .NoMacroFile()
      .Shows("Error accessing the file", {kKeyEsc})
      .Shows("Error accessing the file", {kKeyEsc})
      .Shows("Not opened: C:\\F4.PAS")
      .Shows("and 19 more", {kKeyEsc})
      .Keys({kKeyEsc})
      .Expect(1, 43, "C:F3.PAS ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

}  // namespace
}  // namespace korvan
