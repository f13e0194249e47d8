// Replacing a file by a complete new one written beside it: the identified file is the one
// replaced, a dropped replacement leaves nothing, and backup names keep the file's case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

TEST(DosReplace, IdentifiedFileIsReplacedEvenAfterAVariantAppears) {
  DosRig r;
  TempDrive& drive = r.drive;
  Dos& dos = r.m.dos;
  drive.Write("prog.pas", "old");
  uint32_t id = dos.IdentifyFile("PROG.PAS");
  EXPECT_EQ(dos.IdentifiedName(id), "PROG.PAS");
  drive.Write("PROG.PAS", "variant");  // sorts first: a new look-up would find it
  uint16_t error = 0;
  EXPECT_EQ(dos.SaveWhole(id, TextBytes("new"), true, error), DosSaveStep::kDone);
  EXPECT_EQ(drive.Read("prog.pas"), "new");
  EXPECT_EQ(drive.Read("prog.bak"), "old");
  EXPECT_EQ(drive.Read("PROG.PAS"), "variant");
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"PROG.PAS", "prog.bak", "prog.pas"}));
  dos.ForgetFile(id);
  EXPECT_EQ(dos.IdentifiedName(id), "");
}

TEST(DosReplace, DroppedOrFailedReplacementLeavesNothingBehind) {
  DosRig r;
  TempDrive& drive = r.drive;
  Dos& dos = r.m.dos;
  drive.Write("a.txt", "old");
  uint32_t id = dos.IdentifyFile("A.TXT");
  uint16_t handle = 0;
  ASSERT_EQ(dos.CreateReplacement(id, handle), kDosOk);
  EXPECT_EQ(drive.List().size(), 2u);
  uint16_t done = 0;
  EXPECT_EQ(dos.Write(handle, "half", 4, done), kDosOk);
  uint16_t twin = 0;
  ASSERT_EQ(dos.Duplicate(handle, twin), kDosOk);
  EXPECT_EQ(dos.Close(twin), kDosOk);  // the new file stays for its own handle
  EXPECT_EQ(drive.List().size(), 2u);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(drive.List(), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(drive.Read("a.txt"), "old");

  dos.SetWriteLimit(2);
  uint16_t error = 0;
  EXPECT_EQ(dos.SaveWhole("a.txt", TextBytes("longer"), true, error), DosSaveStep::kWrite);
  EXPECT_EQ(error, kDosDiskFull);
  EXPECT_EQ(drive.List(), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(drive.Read("a.txt"), "old");
  dos.SetWriteLimit(std::nullopt);
  EXPECT_EQ(dos.CommitReplacement(kDosStdPrn, false), kDosInvalidHandle);
}

// The backup of a file with one name is the old file itself, so that a save with backups needs
// room on the disk for the new text only; an old backup gives way to it.
TEST(DosReplace, BackupIsTheOldFileItselfTakingNoRoom) {
  DosRig r;
  TempDrive& drive = r.drive;
  Dos& dos = r.m.dos;
  drive.Write("prog.pas", "old");
  drive.Write("prog.bak", "older");
  ASSERT_EQ(chmod(drive.Path("prog.pas").c_str(), 0640), 0);
  struct stat old;
  ASSERT_EQ(stat(drive.Path("prog.pas").c_str(), &old), 0);
  uint16_t error = 0;
  EXPECT_EQ(dos.SaveWhole("PROG.PAS", TextBytes("new"), true, error), DosSaveStep::kDone);
  EXPECT_EQ(drive.Read("prog.pas"), "new");
  EXPECT_EQ(drive.Read("prog.bak"), "old");
  struct stat backup, saved;
  ASSERT_EQ(stat(drive.Path("prog.bak").c_str(), &backup), 0);
  ASSERT_EQ(stat(drive.Path("prog.pas").c_str(), &saved), 0);
  EXPECT_EQ(backup.st_ino, old.st_ino);
  EXPECT_EQ(backup.st_nlink, 1u);
  EXPECT_EQ(backup.st_mode & 07777, 0640u);
  EXPECT_EQ(saved.st_mode & 07777, 0640u);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"prog.bak", "prog.pas"}));
}

TEST(DosReplace, NewFileGetsTheUsualModeAndALowerCaseName) {
  DosRig r;
  TempDrive& drive = r.drive;
  Dos& dos = r.m.dos;
  mode_t mask = umask(022);
  uint16_t error = 0;
  EXPECT_EQ(dos.SaveWhole("FRESH.TXT", TextBytes("x"), true, error), DosSaveStep::kDone);
  umask(mask);
  EXPECT_EQ(drive.List(), std::vector<std::string>{"fresh.txt"});
  struct stat st;
  ASSERT_EQ(stat(drive.Path("fresh.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// In a sticky directory everyone may write, a link planted by another user is not followed
// (the host itself would not follow it), so the file it points at cannot be destroyed through
// a save; a link of the directory's owner is, as is any link elsewhere.
TEST(DosReplace, AnotherUsersLinkInASharedStickyDirectoryIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link";
  struct Case {
    const char* what;
    mode_t directory;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link, sticky and shared", 01777, 4444, false},
      {"the directory owner's link, sticky and shared", 01777, 0, true},
      {"another user's link, shared but not sticky", 0777, 4444, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DosRig r;
    r.drive.Write("victim", "precious");
    ASSERT_EQ(symlink(r.drive.Path("victim").c_str(), r.drive.Path("korvan.cfg").c_str()), 0);
    ASSERT_EQ(lchown(r.drive.Path("korvan.cfg").c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(chmod(r.drive.Root().c_str(), c.directory), 0);
    uint16_t error = 0;
    DosSaveStep step = r.m.dos.SaveWhole("KORVAN.CFG", TextBytes("settings"), false, error);
    EXPECT_EQ(step, c.followed ? DosSaveStep::kDone : DosSaveStep::kCreate);
    EXPECT_EQ(error, c.followed ? kDosOk : kDosAccessDenied);
    EXPECT_EQ(r.drive.Read("victim"), c.followed ? "settings" : "precious");
    struct stat link;
    ASSERT_EQ(lstat(r.drive.Path("korvan.cfg").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
  }
}

TEST(DosReplace, DeviceNamesAndBackupNames) {
  DosRig r;
  Dos& dos = r.m.dos;
  // Directory and extension do not matter, so C:\SUB\LPT3.X is the printer port even without a SUB
  // directory. The whole name must fit, though: PRNX is a file, and so is X.PRN.
  const std::pair<const char*, bool> devices[] = {
      {"PRN", true},     {"prn.pas", true}, {"C:\\SUB\\LPT3.X", true}, {"COM4", true},
      {"AUX.TXT", true}, {"NUL", true},     {"LPT4", false},           {"COM10", false},
      {"PRNX", false},   {"CONS", false},   {"X.PRN", false},
  };
  for (auto [name, device] : devices) EXPECT_EQ(dos.IsDeviceName(name), device) << name;
  // Only the last extension is replaced, so a.b.c gives a.b.bak. A leading dot does not start an
  // extension, so .profile keeps its full name and gets .bak added.
  const std::pair<const char*, const char*> backups[] = {
      {"One.pas", "One.bak"},   {"PROG.PAS", "PROG.BAK"}, {"README", "README.BAK"},
      {"readme", "readme.bak"}, {"a.b.c", "a.b.bak"},     {".profile", ".profile.bak"},
  };
  for (auto [name, backup] : backups) EXPECT_EQ(HostBackupName(name), backup) << name;
}

}  // namespace
}  // namespace korvan
