// The configuration file on a temporary drive C: read, written, replaced safely, and the
// notices of a missing file and of a failed write.
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "config/program_name.h"
#include "platform/dos_test_fixture.h"
#include "platform/key_codes.h"
#include "ui/ui.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// A temporary drive, a host with scripted keys and a Ui over default settings, built afresh so
// that no test sees another's files. Tests change the settings, call WriteConfig or ReadConfig and
// compare the drive's file with Image(). Where a notice is expected, its step is queued on the
// host before the call, and ScriptDone() afterwards shows that it was used up.
struct ConfigRig {
  ConfigRig() {
    UiInit(ui);
    settings.LoadDefaults(true, true);
  }
  std::string Image() const {
    return std::string(reinterpret_cast<const char*>(settings.Bytes().data()), so::kImageSize);
  }
  // Expects the not-found notice and answers it.
  void ExpectNotFoundNotice() {
    // Must come before the ReadConfig call, since the step only runs while the notice waits for a
    // key. It captures this, so the rig has to outlive it.
    host.Then([this] {
      std::string screen = machine.video.ScreenText();
      EXPECT_NE(screen.find("The configuration file KORVAN.CFG was not found."), std::string::npos);
      EXPECT_NE(screen.find("A new configuration file will be created when you exit the program."),
                std::string::npos);
      EXPECT_NE(screen.find("(This is normal when first using Korvan.)"), std::string::npos);
      host.Keys({kKeyEsc});
    });
  }

  // The order of these members matters: machine is built from host and drive, and ui from machine
  // and settings, so those must be declared first. The constructor body runs when all of them
  // exist.
  TempDrive drive;
  HeadlessHost host;
  Machine machine{host, TestConfig(drive)};
  Settings settings;
  Ui ui{machine, settings};
};

TEST(ConfigFile, WrittenFileReadsBackByteForByte) {
  ConfigRig r;
  r.settings.SetMarker(0, "C:\\A.PAS", 99);
  r.settings.SetFlag(so::kIoChecking, true);
  r.settings.SetCurrentWindow(5);
  bool saved = false;
  const std::string statusRow = r.machine.video.RowText(25);
  EXPECT_TRUE(WriteConfig(r.ui, [&] { saved = true; }));
  EXPECT_TRUE(saved);
  EXPECT_EQ(r.machine.video.RowText(25), statusRow);  // "Saving ..." is gone again
  // The list has one name only, so the file used for writing is not left behind.
  EXPECT_EQ(r.drive.List(), std::vector<std::string>{"korvan.cfg"});
  EXPECT_EQ(r.drive.Read("korvan.cfg"), r.Image());

  // A copy is needed, because LoadDefaults on the next line overwrites the bytes it is compared
  // with.
  const std::string written = r.Image();
  r.settings.LoadDefaults(false, false);
  EXPECT_TRUE(ReadConfig(r.ui));
  EXPECT_TRUE(r.host.ScriptDone());  // no notice
  for (int i = 0; i < so::kImageSize; ++i) {
    // The file holds window 5, but reading gives window 1, so this one byte must differ and is
    // checked on its own below.
    if (i == so::kCurrentWindow) continue;
    ASSERT_EQ(r.settings.Bytes()[i], static_cast<uint8_t>(written[i])) << "offset " << i;
  }
  EXPECT_EQ(r.settings.CurrentWindow(), 1);
  // Written again over the old file.
  r.settings.SetMacroDelay(33);
  EXPECT_TRUE(WriteConfig(r.ui));
  EXPECT_EQ(r.drive.Read("korvan.cfg"), r.Image());
  EXPECT_EQ(r.drive.List().size(), 1u);
}

TEST(ConfigFile, MissingOrShortFileGivesTheNoticeAndLeavesTheSettings) {
  // -1 writes no file, 0 an empty one, and 4160 only the first part of the image. A file that is
  // too short is treated like a missing one.
  for (int size : {-1, 0, 4160}) {
    SCOPED_TRACE(size);
    ConfigRig r;
    if (size >= 0) r.drive.Write("KORVAN.CFG", r.Image().substr(0, size));
    // Set after the file's bytes were taken, so the 12 exists only in memory and must survive the
    // failed read.
    r.settings.SetMacroDelay(12);
    r.ExpectNotFoundNotice();
    EXPECT_FALSE(ReadConfig(r.ui));
    EXPECT_TRUE(r.host.ScriptDone());
    EXPECT_EQ(r.settings.MacroDelay(), 12);
  }
}

TEST(ConfigFile, FullPathIsInTheCurrentDirectory) {
  ConfigRig r;
  EXPECT_EQ(ConfigFileFullPath(r.machine.dos), "C:\\KORVAN.CFG");
  ASSERT_EQ(r.machine.dos.MakeDirectory("WORK"), 0);
  ASSERT_EQ(r.machine.dos.SetCurrentDirectory("WORK"), 0);
  EXPECT_EQ(ConfigFileFullPath(r.machine.dos), "C:\\WORK\\KORVAN.CFG");
}

TEST(ConfigFile, AutoSaveWritesOnlyWhenOn) {
  ConfigRig r;
  r.settings.SetFlag(so::kConfigAutoSave, false);
  // True does not mean that a file was written: with the flag off nothing is done, and that counts
  // as success.
  EXPECT_TRUE(AutoSaveConfig(r.ui));
  EXPECT_TRUE(r.drive.List().empty());
  r.settings.SetFlag(so::kConfigAutoSave, true);
  EXPECT_TRUE(AutoSaveConfig(r.ui));
  EXPECT_TRUE(r.drive.Exists("korvan.cfg"));
}

TEST(ConfigFile, FailedWriteKeepsTheOldFileAndSaysSo) {
  ConfigRig r;
  r.drive.Write("KORVAN.CFG", "old settings");
  uint8_t attributes = 0;
  ASSERT_EQ(r.machine.dos.GetAttributes("KORVAN.CFG", attributes), 0);
  ASSERT_EQ(r.machine.dos.SetAttributes("KORVAN.CFG", attributes | kDosReadOnly), 0);
  r.host.Then([&] {
    std::string screen = r.machine.video.ScreenText();
    EXPECT_NE(screen.find("The configuration file KORVAN.CFG could not be written:"),
              std::string::npos);
    EXPECT_NE(screen.find("read-only"), std::string::npos);
    r.host.Keys({kKeyEsc});
  });
  EXPECT_FALSE(WriteConfig(r.ui));
  EXPECT_TRUE(r.host.ScriptDone());
  EXPECT_EQ(r.drive.Read("KORVAN.CFG"), "old settings");
  // The name keeps its capitals and stands alone, so the old file was neither replaced nor joined
  // by a half-finished one.
  EXPECT_EQ(r.drive.List(), std::vector<std::string>{"KORVAN.CFG"});
}

// A directory or a pipe at the name is named for what it is, not as a read-only file.
TEST(ConfigFile, SomethingThatIsNoFileAtTheNameIsSaidToBeThere) {
  const std::pair<const char*, const char*> cases[] = {{"directory", "a directory has its name."},
                                                       {"pipe", "a pipe has its name."}};
  for (auto [kind, reason] : cases) {
    ConfigRig r;
    const std::string path = r.drive.Path("korvan.cfg");
    // Both calls return 0 on success, so one assertion serves either kind.
    ASSERT_EQ(std::string(kind) == "pipe" ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700),
              0);
    r.host.Then([&, reason = reason] {
      EXPECT_NE(r.machine.video.ScreenText().find(reason), std::string::npos) << kind;
      r.host.Keys({kKeyEsc});
    });
    EXPECT_FALSE(WriteConfig(r.ui));
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

TEST(ConfigFile, FullDiskIsReportedAndTheOldFileKept) {
  ConfigRig r;
  r.drive.Write("KORVAN.CFG", "old settings");
  // The limit is far below the image size, so the new contents cannot be written whole. The old
  // text can only survive if it is not cut off before the new file is complete.
  r.machine.dos.SetWriteLimit(100);
  r.host.Then([&] {
    std::string screen = r.machine.video.ScreenText();
    EXPECT_NE(screen.find("could not be written:"), std::string::npos);
    EXPECT_NE(screen.find("the disk is full."), std::string::npos);
    r.host.Keys({kKeyEsc});
  });
  EXPECT_FALSE(WriteConfig(r.ui));
  EXPECT_TRUE(r.host.ScriptDone());
  EXPECT_EQ(r.drive.Read("KORVAN.CFG"), "old settings");
}

TEST(ConfigFile, ANewFileLeftBeforeItsRenameIsTaken) {
  ConfigRig r;
  r.settings.SetMacroDelay(77);
  r.drive.Write("korvan.$cf", r.Image());
  // With 0 in memory, the 77 expected below can only come from the file.
  r.settings.SetMacroDelay(0);
  EXPECT_TRUE(ReadConfig(r.ui));
  EXPECT_EQ(r.settings.MacroDelay(), 77);
  // Reading also finishes the interrupted replacement: korvan.$cf now has the final name.
  EXPECT_EQ(r.drive.List(), std::vector<std::string>{"korvan.cfg"});
}

}  // namespace
}  // namespace korvan
