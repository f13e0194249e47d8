// The recovery files' store on the host: a private directory, whole files only the user can
// read, and the liveness of the process that wrote a file.
#include "platform/recovery_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_test_fixture.h"
#include "platform/machine_config.h"

namespace korvan {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(RecoveryStore, TheDirectoryComesFromTheStateHomeOrTheHomeDirectory) {
  struct Case {
    const char* stateHome;
    const char* home;
    const char* directory;
  } cases[] = {
      {"/tmp/state", "/home/me", "/tmp/state/korvan/recover"},
      {nullptr, "/home/me", "/home/me/.local/state/korvan/recover"},
      {"", "/home/me", "/home/me/.local/state/korvan/recover"},
      {"relative", "/home/me", "/home/me/.local/state/korvan/recover"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecoveryDirectory(c.stateHome, c.home), c.directory)
        << (c.stateHome ? c.stateHome : "(none)");
  }
  std::string error;
  auto config = ReadMachineConfig(error, [](const char* name) -> const char* {
    return std::string_view(name) == "XDG_STATE_HOME" ? "/tmp/st" : nullptr;
  });
  ASSERT_TRUE(config.has_value()) << error;
  EXPECT_EQ(config->recoveryDirectory, "/tmp/st/korvan/recover");
}

TEST(RecoveryStore, MakesAPrivateDirectoryAndFilesOnlyTheUserCanRead) {
  TempDrive home;
  std::string dir = RecoveryDirectory(home.Path("state").c_str(), nullptr);
  RecoveryStore store(dir);
  ASSERT_TRUE(store.Write("a.rec", Bytes("first")));
  EXPECT_EQ(ModeOf(home.Path("state")), 0700u);
  EXPECT_EQ(ModeOf(home.Path("state/korvan")), 0700u);
  EXPECT_EQ(ModeOf(dir), 0700u);
  EXPECT_EQ(ModeOf(store.PathOf("a.rec")), 0600u);
  // A directory left open to others is narrowed before anything is written into it.
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_TRUE(store.Write("a.rec", Bytes("second, longer")));
  EXPECT_EQ(ModeOf(dir), 0700u);
  std::vector<uint8_t> read;
  ASSERT_TRUE(store.Read("a.rec", read, 100));
  EXPECT_EQ(read, Bytes("second, longer"));
  // The new file beside it went: only the one file is there.
  EXPECT_EQ(std::filesystem::directory_iterator(dir)->path().filename(), "a.rec");
  store.Remove("a.rec");
  EXPECT_TRUE(store.List().empty());
}

TEST(RecoveryStore, AWriteThatCannotBeDoneLeavesTheOldFile) {
  TempDrive home;
  RecoveryStore store(home.Path("recover"));
  ASSERT_TRUE(store.Write("a.rec", Bytes("kept")));
  ASSERT_EQ(chmod(home.Path("recover").c_str(), 0500), 0);
  bool written = store.Write("a.rec", Bytes("new"));
  ASSERT_EQ(chmod(home.Path("recover").c_str(), 0700), 0);
  // Root writes into a read-only directory all the same.
  if (geteuid() != 0) {
    EXPECT_FALSE(written);
  }
  std::vector<uint8_t> read;
  ASSERT_TRUE(store.Read("a.rec", read, 100));
  EXPECT_EQ(read, Bytes(written ? "new" : "kept"));
  // A state directory that is a file, or not there to be made, refuses every write.
  home.Write("file", "x");
  EXPECT_FALSE(RecoveryStore(home.Path("file")).Write("a.rec", Bytes("x")));
  EXPECT_FALSE(RecoveryStore("").Write("a.rec", Bytes("x")));
}

TEST(RecoveryStore, ListsThePlainFilesOnly) {
  TempDrive home;
  RecoveryStore store(home.Path("recover"));
  ASSERT_TRUE(store.Write("b.rec", Bytes("b")));
  ASSERT_TRUE(store.Write("a.rec", Bytes("a")));
  home.Write("recover/.b.rec.XXXXXX", "a write cut short");
  std::filesystem::create_directory(home.Path("recover/sub"));
  std::filesystem::create_symlink(home.Path("recover/a.rec"), home.Path("recover/link.rec"));
  EXPECT_EQ(store.List(), (std::vector<std::string>{"a.rec", "b.rec"}));
  // A write cut short by a kill is cleared away once it is old; a recent one may be in progress.
  home.Write("recover/.a.rec.YYYYYY", "older");
  timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, home.Path("recover/.a.rec.YYYYYY").c_str(), old, 0), 0);
  store.RemoveAbandonedWrites(3600);
  EXPECT_TRUE(home.Exists("recover/.b.rec.XXXXXX"));
  EXPECT_FALSE(home.Exists("recover/.a.rec.YYYYYY"));
  EXPECT_TRUE(home.Exists("recover/a.rec"));
}

TEST(RecoveryStore, TellsARunningProcessFromOneThatEndedOrGaveItsPidAway) {
  ProcessIdentity self = RecoveryStore::Self();
  EXPECT_EQ(self.pid, getpid());
  EXPECT_TRUE(RecoveryStore::Running(self));

  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  ProcessIdentity ended = self;
  ended.pid = child;
  EXPECT_FALSE(RecoveryStore::Running(ended));

  ProcessIdentity none = self;
  none.pid = INT_MAX - 1;
  EXPECT_FALSE(RecoveryStore::Running(none));
  // The same pid after a restart of the machine, or taken by a later process.
  if (!self.bootId.empty()) {
    ProcessIdentity otherBoot = self;
    otherBoot.bootId = "another boot";
    EXPECT_FALSE(RecoveryStore::Running(otherBoot));
  }
  if (self.startTicks != 0) {
    ProcessIdentity reused = self;
    reused.startTicks = self.startTicks + 1;
    EXPECT_FALSE(RecoveryStore::Running(reused));
  }
}

}  // namespace
}  // namespace korvan
