// A modified buffer whose save was asked for and not done (a read-only file) is never given up:
// Load, a file picked from the directory, Close and a compile error's file leave the user in the
// window with the text. Answering N to " modified.  Save?" is the user's choice to drop it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "menus/session_fixture.h"
#include "windows/files_rig.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kF3 = 0x3D00, kAltF = 0x2100;

struct GiveUp {
  const char* what;
  // Starts the command that gives up the current buffer (PROG.PAS) for OTHER.PAS; the second
  // window holds OTHER.PAS for Close.
  std::function<void(Session&)> command;
  bool twoWindows;
  bool fromMenu;  // the command ends on the menus
};

const GiveUp kGiveUps[] = {
    {"F3", [](Session& s) { s.Keys({kF3}).Type("other.pas\r"); }, false, false},
    {"File Load",
     [](Session& s) {
       s.Keys({kAltF, KeyForChar('l')}).Type("other.pas\r");
     },
     false, true},
    // Enter on the offered mask lists the directory; OTHER.PAS comes first.
    {"directory pick", [](Session& s) { s.Keys({kF3}).Keys({kKeyEnter}).Keys({kKeyEnter}); }, false,
     false},
    {"Window Close",
     [](Session& s) {
       s.Keys({kAltW, KeyForChar('c')});
     },
     true, true},
};

// PROG.PAS edited ("x" typed) in the current window and made read-only, with `option` (the
// letter of Options / Edit file save) for it.
Session& EditReadOnlyProg(Session& s, TempDrive& drive, const GiveUp& g, char option) {
  if (g.twoWindows) {
    s.FirstStart("other.pas").Keys({kKeyEsc}).Keys({kF4}).Type("prog.pas\r");
    s.Keys({kAltO, KeyForChar('e'), KeyForChar(option), KeyForChar('a')}).Keys({kKeyEsc, kKeyEsc});
  } else {
    s.FirstStart("prog.pas")
        .Keys({kAltO, KeyForChar('e'), KeyForChar(option), KeyForChar('a')})
        .Keys({kKeyEsc, kKeyEsc});
  }
  s.Expect(1, 43, "C:PROG.PAS").Type("x");
  return s.Step([&drive] { ASSERT_EQ(chmod(drive.Path("prog.pas").c_str(), 0444), 0); });
}

TEST(UnsavedBuffers, AFailedSaveCancelsTheLoadOrClose) {
  for (const GiveUp& g : kGiveUps) {
    for (char option : {'a', 'p'}) {
      SCOPED_TRACE(std::string(g.what) + " with option " + option);
      TempDrive drive;
      drive.Write("prog.pas", "text\r\n");
      drive.Write("other.pas", "other\r\n");
      Session s(drive);
      EditReadOnlyProg(s, drive, g, option);
      g.command(s);
      if (option == 'p') s.Shows("C:\\PROG.PAS modified.  Save?", {KeyForChar('y')});
      s.Shows("File save error.  Try again?", {KeyForChar('n')});
      if (g.fromMenu) s.Keys({kKeyEsc, kKeyEsc});
      s.Expect(1, 43, "C:PROG.PAS").Expect(2, 1, "xtext").Expect(1, 7, "Line 1    Col 2");
      // Once the file may be written again, F2 saves what was typed.
      s.Step([&drive] { ASSERT_EQ(chmod(drive.Path("prog.pas").c_str(), 0644), 0); });
      s.Keys({kF2}).Quit();
      EXPECT_EQ(s.Run(), kExitNormal);
      EXPECT_EQ(drive.Read("prog.pas"), "xtext\r\n");
      EXPECT_EQ(drive.Read("other.pas"), "other\r\n");
    }
  }
}

TEST(UnsavedBuffers, NoToTheSaveQuestionDropsTheChanges) {
  for (const GiveUp& g : kGiveUps) {
    SCOPED_TRACE(g.what);
    TempDrive drive;
    drive.Write("prog.pas", "text\r\n");
    drive.Write("other.pas", "other\r\n");
    Session s(drive);
    EditReadOnlyProg(s, drive, g, 'p');
    g.command(s);
    s.Shows("C:\\PROG.PAS modified.  Save?", {KeyForChar('n')});
    if (g.fromMenu) s.Keys({kKeyEsc, kKeyEsc});
    s.Expect(1, 43, "C:OTHER.PAS").Expect(2, 1, "other ").Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
    EXPECT_EQ(drive.Read("prog.pas"), "text\r\n");
  }
}

TEST(UnsavedBuffers, ACompileErrorInAnotherFileKeepsABufferWhoseSaveFailed) {
  FilesRig r;
  r.drive.Write("prog.pas", "text\r\n");
  r.drive.Write("unit.pas", "unit\r\n");
  int n = r.Open("prog");
  r.Edit("x");
  ASSERT_EQ(chmod(r.drive.Path("prog.pas").c_str(), 0444), 0);
  r.host.Then([&] {
    EXPECT_TRUE(r.Shows("File save error.  Try again?"));
    r.host.Type("n");
  });
  EXPECT_FALSE(LoadErrorFile(r.t, "C:\\UNIT.PAS"));
  EXPECT_TRUE(r.host.ScriptDone());
  EXPECT_EQ(r.t.Window(n).FileName(), "C:\\PROG.PAS");
  EXPECT_EQ(r.Text(n), "xtext\r\n");
  EXPECT_NE(r.Cb(n).ModifiedFlag, 0);
}

}  // namespace
}  // namespace korvan
