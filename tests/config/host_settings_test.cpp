// KORVAN.INI: values found by name, lines the program does not know kept byte for byte, values
// of the run only never written, and the file written only when a kept value changed.
#include "config/host_settings.h"

#include <gtest/gtest.h>

#include "platform/dos_test_fixture.h"
#include "platform/key_codes.h"
#include "ui/ui.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

// Lookup ignores case and the number of blanks between words, and blanks around name and value are
// dropped. The "#" line comes after the real main program line, so if it were read as a setting
// its "hidden" would win.
TEST(HostSettings, FindsValuesByNameWhateverTheCaseAndBlanks) {
  HostSettings s;
  s.Parse(
      "; Korvan's own settings\r\n  Main   Program = C:\\PROG.PAS \nsyntax colours=ON\n"
      "syntax colours = off\nno equals sign\n# main program = hidden\n=orphan\n");
  EXPECT_EQ(s.Value("main program"), "C:\\PROG.PAS");
  EXPECT_EQ(s.Value("MAIN  PROGRAM"), "C:\\PROG.PAS");
  EXPECT_FALSE(s.Flag("syntax colours", true));  // the later line wins
  EXPECT_EQ(s.Value("new files"), "");
  EXPECT_FALSE(s.Changed());

  struct Case {
    const char* value;
    bool fallback;
    bool expected;
  };
  // The words for on and off are paired with the opposite fallback, so the result must come from
  // the word itself. "maybe" is no such word and gives the fallback, true.
  for (const Case& c :
       {Case{"on", false, true}, Case{"Yes", false, true}, Case{"1", false, true},
        Case{"TRUE", false, true}, Case{"off", true, false}, Case{"no", true, false},
        Case{"0", true, false}, Case{"maybe", true, true}, Case{"", false, false}}) {
    HostSettings f;
    f.Parse(std::string("flag = ") + c.value + "\n");
    EXPECT_EQ(f.Flag("flag", c.fallback), c.expected) << c.value;
  }
}

TEST(HostSettings, SetChangesOnlyItsLineAndOverridesAreNeverWritten) {
  const std::string text = "; comment\n\tunknown thing = 42 \nmain program = A.PAS\nbroken line\n";
  HostSettings s;
  s.Parse(text);
  EXPECT_EQ(s.Text(), text);
  // The name is found despite its capitals, and an equal value does not count as a change, so it
  // would not cause a write.
  s.Set("Main Program", "A.PAS");
  EXPECT_FALSE(s.Changed());  // the same value
  s.Set("main program", "B.PAS");
  s.SetFlag("syntax colours", true);
  s.Override("new files", "dos");
  EXPECT_TRUE(s.Changed());
  EXPECT_EQ(s.Value("new files"), "dos");
  // The changed value is replaced where it stood, the new name goes to the end, and the override
  // does not appear. The tab, the trailing blank and the broken line stay as they were.
  EXPECT_EQ(s.Text(),
            "; comment\n\tunknown thing = 42 \nmain program = B.PAS\nbroken line\n"
            "syntax colours = on\n");
  // An override hides the kept value from Value() but does not replace it: Text() still gives
  // B.PAS.
  s.Override("main program", "C.PAS");
  EXPECT_EQ(s.Value("main program"), "C.PAS");
  EXPECT_NE(s.Text().find("main program = B.PAS"), std::string::npos);
}

// The settings under test live in ui.hostSettings. The members are declared in the order they
// depend on one another, as machine needs host and drive, and ui needs machine and settings.
struct IniRig {
  IniRig() {
    UiInit(ui);
    settings.LoadDefaults(true, true);
  }
  TempDrive drive;
  HeadlessHost host;
  Machine machine{host, TestConfig(drive)};
  Settings settings;
  Ui ui{machine, settings};
};

TEST(HostSettings, FileIsWrittenOnlyWhenAKeptValueChanged) {
  IniRig r;
  // A missing file is no failure, and saving with nothing changed succeeds without creating one.
  EXPECT_TRUE(ReadHostSettings(r.ui));  // none yet
  EXPECT_TRUE(SaveHostSettings(r.ui));
  EXPECT_TRUE(r.drive.List().empty());
  r.ui.hostSettings.Override("new files", "dos");
  EXPECT_TRUE(SaveHostSettings(r.ui));
  EXPECT_TRUE(r.drive.List().empty());

  r.drive.Write("korvan.ini", "# mine\r\nmain program = x.pas\r\nodd\r\n");
  EXPECT_TRUE(ReadHostSettings(r.ui));
  EXPECT_EQ(r.ui.hostSettings.Value("main program"), "x.pas");
  r.ui.hostSettings.SetFlag("syntax colours", true);
  EXPECT_TRUE(SaveHostSettings(r.ui));
  EXPECT_EQ(r.drive.List(), std::vector<std::string>{"korvan.ini"});
  // The unknown lines keep their text and place, but line ends do not: CR LF came in and LF goes
  // out.
  EXPECT_EQ(r.drive.Read("korvan.ini"), "# mine\nmain program = x.pas\nodd\nsyntax colours = on\n");
  // A successful save clears the mark.
  EXPECT_FALSE(r.ui.hostSettings.Changed());
}

TEST(HostSettings, FailedWriteKeepsTheOldFileAndSaysSo) {
  IniRig r;
  r.drive.Write("KORVAN.INI", "syntax colours = off\n");
  // The file must be read first, so that turning the flag on is a real change from the "off" it
  // holds.
  ASSERT_TRUE(ReadHostSettings(r.ui));
  uint8_t attributes = 0;
  ASSERT_EQ(r.machine.dos.GetAttributes("KORVAN.INI", attributes), 0);
  ASSERT_EQ(r.machine.dos.SetAttributes("KORVAN.INI", attributes | kDosReadOnly), 0);
  r.ui.hostSettings.SetFlag("syntax colours", true);
  r.host.Then([&] {
    std::string screen = r.machine.video.ScreenText();
    EXPECT_NE(screen.find("The settings file KORVAN.INI could not be written:"), std::string::npos);
    EXPECT_NE(screen.find("read-only"), std::string::npos);
    r.host.Keys({kKeyEsc});
  });
  EXPECT_FALSE(SaveHostSettings(r.ui));
  EXPECT_TRUE(r.host.ScriptDone());
  EXPECT_EQ(r.drive.Read("KORVAN.INI"), "syntax colours = off\n");
  EXPECT_TRUE(r.ui.hostSettings.Changed());  // kept for the next try
}

TEST(HostSettings, AFileTooLargeToReadWholeIsNeverWrittenOver) {
  IniRig r;
  // 20 bytes of a valid setting, 20000 semicolons and a line end make 20021 bytes. The setting
  // comes first, so a reader that took the part that fits would find it; the empty value below
  // shows that nothing is taken.
  const std::string large = "syntax colours = on\n" + std::string(20000, ';') + "\n";
  r.drive.Write("korvan.ini", large);
  EXPECT_FALSE(ReadHostSettings(r.ui));
  EXPECT_EQ(r.ui.hostSettings.Value("syntax colours"), "");
  // Makes a change, as without one the save would have nothing to write and the refusal would not
  // be reached.
  r.ui.hostSettings.SetFlag("syntax colours", false);
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.ScreenText().find("larger than a settings file can be"),
              std::string::npos);
    r.host.Keys({kKeyEsc});
  });
  EXPECT_FALSE(SaveHostSettings(r.ui));
  EXPECT_TRUE(r.host.ScriptDone());
  EXPECT_EQ(r.drive.Read("korvan.ini"), large);
}

}  // namespace
}  // namespace korvan
