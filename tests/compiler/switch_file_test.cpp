// The switch file's lines for each compile action and setting, and its writing.
#include "compiler/switch_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_test_fixture.h"
#include "platform/key_codes.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

namespace so = settings_offset;
using Lines = std::vector<std::string>;

// Compile settings become the lines of a switch file, and that file is written to a drive in a
// temporary directory. The first test compares the lines themselves; the later ones use the same
// line function to work out what the file must hold. Writing is then checked for its conditions:
// the auto config setting, a file that matches already, and failures that are reported in a box.
// These twelve signs are the end of the list under default settings.
const Lines kDefaultSigns = {"/$A-", "/$B-", "/$D+", "/$E-", "/$F-", "/$I-",
                             "/$L+", "/$N-", "/$O-", "/$R+", "/$S+", "/$V-"};

Lines Join(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The action picks the leading switch: none for 1, /M for 2, /B for 3 and 4. Action 4 also drops
// /V and turns the D, L, R and S signs to minus, whatever the defaults say.
TEST(SwitchFile, LinesFollowTheActionAndTheSettings) {
  struct Case {
    const char* what;
    uint8_t action;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*change)(Settings&);
    Lines expected;
  };
  const Case cases[] = {
      {"defaults, Compile", 1, [](Settings&) {},
       Join({"/L", "/V", "/$M16384,0,655360"}, kDefaultSigns)},
      {"defaults, Make", 2, [](Settings&) {},
       Join({"/M", "/L", "/V", "/$M16384,0,655360"}, kDefaultSigns)},
      {"production build turns the debugging switches off",
       4,
       [](Settings&) {},
       {"/B", "/L", "/$M16384,0,655360", "/$A-", "/$B-", "/$D-", "/$E-", "/$F-", "/$I-", "/$L-",
        "/$N-", "/$O-", "/$R-", "/$S-", "/$V-"}},
      {"directories, defines, map, memory link buffer and the error address",
       3,
       [](Settings& s) {
         s.SetPath(so::kTurboDirectory, "C:\\TP");
         s.SetPath(so::kExeTpuDirectory, "C:\\OUT");
         s.SetPath(so::kIncludeDirectories, "C:\\INC;D:\\INC");
         s.SetPath(so::kUnitDirectories, "C:\\UNITS");
         s.SetPath(so::kObjectDirectories, "C:\\OBJ");
         s.SetPath(so::kConditionalDefines, "DEBUG;LIST");
         s.SetMapFile(4);
         // Turning this on takes /L out of the lines, which the default cases have.
         s.SetFlag(so::kLinkBuffer, true);
         // Turning this off takes out /V, while the sign /$D+ stays.
         s.SetFlag(so::kDebugInfoInExe, false);
         s.SetStackSize(8192);
         // The limit is the third number of /$M and goes past 16 bits; the 0 between stays at its
         // default.
         s.SetHighHeapLimit(65536);
         s.SetFlag(so::kFindRuntimeError, true);
         // Segment and offset are joined with a colon into /F0040:10C1, placed after /$M and
         // before the signs.
         s.SetErrorAddress("0040", "10C1");
         s.SetFlag(so::kAlignData, true);
         s.SetFlag(so::kRangeChecking, false);
       },
       {"/TC:\\TP",    "/EC:\\OUT", "/IC:\\INC;D:\\INC",
        "/UC:\\UNITS", "/OC:\\OBJ", "/DDEBUG;LIST",
        "/B",          "/GD",       "/$M8192,0,65536",
        "/F0040:10C1", "/$A+",      "/$B-",
        "/$D+",        "/$E-",      "/$F-",
        "/$I-",        "/$L+",      "/$N-",
        "/$O-",        "/$R-",      "/$S+",
        "/$V-"}},
  };
  for (const Case& c : cases) {
    Settings s;
    // Defaults come first, since loading them after the change would undo it.
    s.LoadDefaults(true, false);
    c.change(s);
    EXPECT_EQ(SwitchFileLines(s, c.action), c.expected) << c.what;
  }
}

TEST(SwitchFile, WrittenWithLineEndsOnlyWhenAutoConfigIsOn) {
  TempDrive drive;
  testing::UiRig rig(testing::UiRig::Config(VideoAdapter::kVga, drive.Root()));
  rig.settings.LoadDefaults(true, false);
  rig.settings.SetPath(so::kConfigureFileName, "C:\\TPC.CFG");
  EXPECT_TRUE(WriteSwitchFile(rig.ui, 1));
  std::string expected;
  for (const std::string& line : SwitchFileLines(rig.settings, 1)) expected += line + "\r\n";
  EXPECT_EQ(drive.Read("tpc.cfg"), expected);

  drive.Write("tpc.cfg", "old");
  rig.settings.SetFlag(so::kAutoConfigFile, false);
  // With the setting off the call still succeeds, so true does not mean that a file was written.
  EXPECT_TRUE(WriteSwitchFile(rig.ui, 1));
  EXPECT_EQ(drive.Read("tpc.cfg"), "old");
}

// A compile with the settings of the last one finds the file as it would write it and leaves it;
// any difference on disk, a longer file among them, has it written again.
TEST(SwitchFile, AFileThatHoldsTheLinesAlreadyIsNotRewritten) {
  TempDrive drive;
  testing::UiRig rig(testing::UiRig::Config(VideoAdapter::kVga, drive.Root()));
  rig.settings.LoadDefaults(true, false);
  rig.settings.SetPath(so::kConfigureFileName, "C:\\TPC.CFG");
  Dos& dos = rig.machine.dos;
  ASSERT_TRUE(WriteSwitchFile(rig.ui, 1));
  const std::string first = drive.Read("tpc.cfg");
  // The count of replaced files tells a skipped write from one that put the same bytes back, which
  // the content alone could not.
  const uint32_t written = dos.ReplacementsCommitted();
  EXPECT_TRUE(WriteSwitchFile(rig.ui, 1));
  EXPECT_EQ(dos.ReplacementsCommitted(), written);
  EXPECT_EQ(drive.Read("tpc.cfg"), first);

  struct Case {
    const char* what;
    std::string onDisk;
    uint8_t action;
  };
  // The longer file begins with the right lines, so a comparison that stopped at their end would
  // wrongly keep it. The short one lacks just the final line feed.
  const Case cases[] = {
      {"another action", first, 2},
      {"the file changed on disk", "/M\r\n", 1},
      {"the lines and more after them", first + "/B\r\n", 1},
      {"the lines cut short", first.substr(0, first.size() - 1), 1},
  };
  for (const Case& c : cases) {
    drive.Write("tpc.cfg", c.onDisk);
    // Taken again for each case, so that exactly one replacement is expected from the call below.
    const uint32_t before = dos.ReplacementsCommitted();
    EXPECT_TRUE(WriteSwitchFile(rig.ui, c.action)) << c.what;
    EXPECT_EQ(dos.ReplacementsCommitted(), before + 1) << c.what;
    std::string expected;
    for (const std::string& line : SwitchFileLines(rig.settings, c.action))
      expected += line + "\r\n";
    EXPECT_EQ(drive.Read("tpc.cfg"), expected) << c.what;
  }
}

TEST(SwitchFile, AFileThatCannotBeWrittenIsReported) {
  TempDrive drive;
  testing::UiRig rig(testing::UiRig::Config(VideoAdapter::kVga, drive.Root()));
  rig.settings.LoadDefaults(true, false);
  rig.settings.SetPath(so::kConfigureFileName, "C:\\NODIR\\TPC.CFG");
  // This step runs while the error box waits for a key, and its Esc lets the call return.
  // ScriptDone then proves that the box did appear.
  rig.host.Then([&] {
    EXPECT_NE(rig.machine.video.ScreenText().find("Error writing C:\\NODIR\\TPC.CFG"),
              std::string::npos)
        << rig.machine.video.ScreenText();
    rig.host.Keys({kKeyEsc});
  });
  EXPECT_FALSE(WriteSwitchFile(rig.ui, 2));
  EXPECT_TRUE(rig.host.ScriptDone());
}

// A full disk stops the writing: the old switch file stays whole, and the failure is reported.
TEST(SwitchFile, AFullDiskKeepsTheOldFile) {
  TempDrive drive;
  testing::UiRig rig(testing::UiRig::Config(VideoAdapter::kVga, drive.Root()));
  rig.settings.LoadDefaults(true, false);
  rig.settings.SetPath(so::kConfigureFileName, "C:\\TPC.CFG");
  // This differs from the lines for action 1, so the write is tried and not skipped as a match.
  drive.Write("tpc.cfg", "/M\r\n");
  rig.machine.dos.SetWriteLimit(8);
  rig.host.Then([&] {
    EXPECT_NE(rig.machine.video.ScreenText().find("Error writing C:\\TPC.CFG"), std::string::npos)
        << rig.machine.video.ScreenText();
    rig.host.Keys({kKeyEsc});
  });
  EXPECT_FALSE(WriteSwitchFile(rig.ui, 1));
  EXPECT_TRUE(rig.host.ScriptDone());
  EXPECT_EQ(drive.Read("tpc.cfg"), "/M\r\n");
  // The listing shows that no partly written file stays behind beside the old one.
  EXPECT_EQ(drive.List(), std::vector<std::string>{"tpc.cfg"});
}

}  // namespace
}  // namespace korvan
