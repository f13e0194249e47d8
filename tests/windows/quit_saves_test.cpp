// Quit with a buffer whose save fails: its changes are written as an emergency save and the user
// is told where; when nothing can be written the quit is cancelled and the buffer stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(QuitSaves, AFailedSaveIsWrittenInTheStartDirectoryWhenItsOwnCannotTakeIt) {
  struct Case {
    const char* what;
    char option;              // the letter of the Options / Edit file save item
    const char* existing;     // a file in the start directory, or null
    const char* written;      // the emergency save, as the box names it
    const char* writtenHost;  // and on the host
  } cases[] = {
      {"in the start directory", 'a', nullptr, "C:\\PROG.SAV", "prog.sav"},
      {"beside an older save", 'a', "prog.sav", "C:\\PROG.S01", "prog.s01"},
      {"asked about first", 'p', nullptr, "C:\\PROG.SAV", "prog.sav"},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    std::filesystem::create_directory(drive.Path("sub"));
    drive.Write("sub/prog.pas", "text\r\n");
    if (c.existing != nullptr) drive.Write(c.existing, "older");
    Session s(drive);
    s.FirstStart("sub\\prog.pas")
        .Keys({kAltO, KeyForChar('e'), KeyForChar(c.option), KeyForChar('a')})
        .Keys({kKeyEsc, kKeyEsc})
        .Type("x");
    // The file's directory goes away: neither the save nor an emergency save beside the file
    // can be written there.
    s.Step([&drive] { std::filesystem::remove_all(drive.Path("sub")); });
    s.Keys({kAltX}).Type("y");
    if (c.option == 'p') s.Shows("C:\\SUB\\PROG.PAS modified.  Save?", {KeyForChar('y')});
    s.Shows("File save error.  Try again?", {KeyForChar('n')});
    s.Shows("C:\\SUB\\PROG.PAS was not saved.").Shows("Its changes are written to");
    s.Shows(c.written, {kKeyEsc});
    EXPECT_EQ(s.Run(), kExitNormal) << c.what;
    if (c.existing != nullptr) {
      EXPECT_EQ(drive.Read(c.existing), "older") << c.what;
    }
    EXPECT_EQ(drive.Read(c.writtenHost), "xtext\r\n") << c.what;
  }
}

TEST(QuitSaves, WhenNothingCanBeWrittenTheQuitIsCancelled) {
  TempDrive drive;
  drive.Write("prog.pas", "text\r\n");
  Session s(drive);
  s.FirstStart("prog.pas").Keys({kKeyEsc}).Type("x");
  // Drive C: itself goes away: neither the file's directory nor the start directory takes a
  // file.
  s.Step([&drive] { std::filesystem::rename(drive.Root(), drive.Root() + ".away"); });
  s.Keys({kAltX}).Type("y").Shows("File save error.  Try again?", {KeyForChar('n')});
  s.Shows("C:\\PROG.PAS was not saved.").Shows("so the exit is cancelled.", {kKeyEsc});
  // Back in the editor with the change; once the drive is back the quit saves it.
  s.Step([&drive] { std::filesystem::rename(drive.Root() + ".away", drive.Root()); });
  s.Expect(1, 7, "Line 1    Col 2").Type("y").Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("prog.pas"), "xytext\r\n");
  EXPECT_FALSE(drive.Exists("prog.sav"));
}

}  // namespace
}  // namespace korvan
