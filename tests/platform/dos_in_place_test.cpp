// Saves that must keep the file itself: hard links, and owners, groups, modes and extended
// attributes a new file could not have. The save is ended by SIGKILL between its steps, and run
// as another user, in child processes.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_test_fixture.h"
#include "platform/host_file_keeping.h"

namespace korvan {
namespace {

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Runs `body` in a child process and returns its wait status.
template <typename Body>
int InChild(Body body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

const char* killAt = "";

void KillAtStep(const char* step) {
  if (std::strcmp(step, killAt) == 0) raise(SIGKILL);
}

TEST(DosInPlace, AHardLinkedFileIsNeverEmptiedByAKillAndItsOldTextStaysWhole) {
  const std::string oldText = "the old text, longer than the new\n";
  const std::string newText = "new\n";
  for (const char* step : {"old text kept", "written over", "new text complete"}) {
    for (bool backup : {false, true}) {
      SCOPED_TRACE(std::string(step) + (backup ? ", with a backup" : ", no backup"));
      DosRig r;
      r.drive.Write("c.pas", oldText);
      std::filesystem::create_hard_link(r.drive.Path("c.pas"), r.drive.Path("twin.pas"));
      ino_t inode = StatOf(r.drive.Path("c.pas")).st_ino;
      killAt = step;
      int status = InChild([&] {
        Dos::SetStepHook(KillAtStep);
        uint16_t error = 0;
        r.m.dos.SaveWhole("C.PAS", TextBytes(newText), backup, error);
        return 0;
      });
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the step never came";
      EXPECT_EQ(StatOf(r.drive.Path("c.pas")).st_ino, inode);
      EXPECT_EQ(StatOf(r.drive.Path("twin.pas")).st_ino, inode);
      std::string now = r.drive.Read("c.pas");
      EXPECT_GE(now.size(), newText.size());
      // The old text is whole on disk, in the file or beside it, until the new text is.
      bool oldWhole = now == oldText;
      for (const std::string& name : r.drive.List()) {
        if (name != "c.pas" && name != "twin.pas" && r.drive.Read(name) == oldText) oldWhole = true;
      }
      EXPECT_TRUE(now == newText || oldWhole) << "the file holds [" << now << "]";
      if (std::strcmp(step, "new text complete") == 0) {
        EXPECT_EQ(now, newText);
      }
      if (backup) {
        EXPECT_EQ(r.drive.Read("c.bak"), oldText);
      }
    }
  }
}

// A save killed before its new file took the old one's place leaves that hidden file behind; the
// next save of the file removes it, but nothing of a process still running, no copy of an old
// text written over in place, and nothing not named as ours.
TEST(DosInPlace, TheHiddenFilesOfAKilledSaveGoAtTheNextSave) {
  DosRig r;
  r.drive.Write("c.pas", "old");
  killAt = "old text kept";
  int status = InChild([&] {
    Dos::SetStepHook(KillAtStep);
    uint16_t error = 0;
    r.m.dos.SaveWhole("C.PAS", TextBytes("new"), false, error);
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  std::vector<std::string> left = r.drive.List();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0].starts_with(".c.pas.")) << left[0];
  const std::vector<std::string> kept = {".c.pas." + std::to_string(getpid()) + ".abcdef",
                                         ".c.pas.old.abcdef", ".c.pas.12x.abcdef"};
  for (const std::string& name : kept) r.drive.Write(name, "kept");
  uint16_t error = 0;
  EXPECT_EQ(r.m.dos.SaveWhole("C.PAS", TextBytes("newer"), false, error), DosSaveStep::kDone);
  std::vector<std::string> after = kept;
  after.push_back("c.pas");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(r.drive.List(), after);
  EXPECT_EQ(r.drive.Read("c.pas"), "newer");
}

TEST(DosInPlace, OwnershipIsGivenOnlyByRootOrToTheUsersOwnFileInItsGroups) {
  const gid_t groups[] = {300, 301};
  struct Case {
    uid_t owner;
    gid_t group;
    bool given;
  };
  const Case cases[] = {
      {100, 200, true},   // the user's own file in the user's group
      {100, 301, true},   // ... in a group the user is in
      {100, 999, false},  // ... in a group the user is not in
      {555, 200, false},  // another user's file
  };
  for (const Case& c : cases) {
    struct stat old {};
    old.st_uid = c.owner;
    old.st_gid = c.group;
    EXPECT_EQ(CanGiveOwnership(old, {100, 200, groups}), c.given) << c.owner << ":" << c.group;
    EXPECT_TRUE(CanGiveOwnership(old, {0, 0, {}}));
  }
}

// Saved by a user 4242 of group 4242 who is in group 4343 too.
TEST(DosInPlace, AnotherUsersFileKeepsItsOwnerGroupAndModeOrIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  constexpr uid_t kUser = 4242, kOther = 4444;
  constexpr gid_t kOwnGroup = 4242, kMemberGroup = 4343, kForeignGroup = 4545;
  struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool saved;
    bool sameInode;
    mode_t backupMode;  // 0: no backup
  };
  const Case cases[] = {
      {"a 0640 file of a group the user is not in", kUser, kForeignGroup, 0640, true, true, 0600},
      {"a 0666 file of another user", kOther, kForeignGroup, 0666, true, true, 0606},
      {"a 0664 file writable through its group", kOther, kMemberGroup, 0664, true, true, 0664},
      {"a 0644 file of another user", kOther, kForeignGroup, 0644, false, true, 0},
      {"the user's own 0600 file", kUser, kOwnGroup, 0600, true, false, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DosRig r;
    ASSERT_EQ(chmod(r.drive.Root().c_str(), 0777), 0);
    r.drive.Write("c.pas", "old");
    ASSERT_EQ(chown(r.drive.Path("c.pas").c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(r.drive.Path("c.pas").c_str(), c.mode), 0);
    ino_t inode = StatOf(r.drive.Path("c.pas")).st_ino;
    int status = InChild([&] {
      const gid_t member[] = {kMemberGroup};
      if (setgroups(1, member) != 0 || setresgid(kOwnGroup, kOwnGroup, kOwnGroup) != 0 ||
          setresuid(kUser, kUser, kUser) != 0) {
        return 99;
      }
      uint16_t error = 0;
      return r.m.dos.SaveWhole("C.PAS", TextBytes("new"), true, error) == DosSaveStep::kDone
                 ? 0
                 : static_cast<int>(error);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.saved ? 0 : kDosAccessDenied);
    struct stat now = StatOf(r.drive.Path("c.pas"));
    EXPECT_EQ(r.drive.Read("c.pas"), c.saved ? "new" : "old");
    EXPECT_EQ(now.st_uid, c.owner);
    EXPECT_EQ(now.st_gid, c.group);
    EXPECT_EQ(now.st_mode & 07777, c.mode);
    EXPECT_EQ(now.st_ino == inode, c.sameInode);
    EXPECT_EQ(r.drive.Exists("c.bak"), c.backupMode != 0);
    if (c.backupMode != 0) {
      EXPECT_EQ(r.drive.Read("c.bak"), "old");
      EXPECT_EQ(StatOf(r.drive.Path("c.bak")).st_mode & 07777, c.backupMode);
    }
    EXPECT_EQ(r.drive.List().size(), c.backupMode != 0 ? 2u : 1u);  // no copy left behind
  }
}

TEST(DosInPlace, ExtendedAttributesComeWithTheNewFile) {
  DosRig r;
  r.drive.Write("c.pas", "old");
  const std::string path = r.drive.Path("c.pas");
  if (setxattr(path.c_str(), "user.korvan", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "the file system has no user attributes";
  }
  uint16_t error = 0;
  EXPECT_EQ(r.m.dos.SaveWhole("C.PAS", TextBytes("new"), false, error), DosSaveStep::kDone);
  EXPECT_EQ(r.drive.Read("c.pas"), "new");
  char value[16] = {};
  EXPECT_EQ(getxattr(path.c_str(), "user.korvan", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");
}

}  // namespace
}  // namespace korvan
