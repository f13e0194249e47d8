// Replacing a file by a new one written beside it: one host rename that keeps the old file's host
// name and permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos.h"
#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(DosReplace, TakesTheNameAndPermissionsOfTheFileItReplaces) {
  TempDrive drive;
  HeadlessHost host;
  Machine m(host, TestConfig(drive));
  drive.Write("Prog.Pas", "old");
  chmod(drive.Path("Prog.Pas").c_str(), 0640);
  drive.Write("new.tmp", "new");
  chmod(drive.Path("new.tmp").c_str(), 0600);

  EXPECT_EQ(m.dos.Replace("NEW.TMP", "PROG.PAS"), kDosOk);
  EXPECT_EQ(drive.List(), std::vector<std::string>{"Prog.Pas"});
  EXPECT_EQ(drive.Read("Prog.Pas"), "new");
  EXPECT_EQ(ModeOf(drive.Path("Prog.Pas")), 0640u);
}

TEST(DosReplace, NewNameAndRefusals) {
  TempDrive drive;
  HeadlessHost host;
  Machine m(host, TestConfig(drive));
  drive.Write("a.tmp", "a");
  EXPECT_EQ(m.dos.Replace("A.TMP", "FRESH.TXT"), kDosOk);
  EXPECT_EQ(drive.Read("fresh.txt"), "a");

  drive.Write("b.tmp", "b");
  drive.Write("locked.txt", "keep");
  chmod(drive.Path("locked.txt").c_str(), 0444);
  EXPECT_EQ(m.dos.Replace("B.TMP", "LOCKED.TXT"), kDosAccessDenied);
  EXPECT_EQ(drive.Read("locked.txt"), "keep");
  EXPECT_EQ(m.dos.Replace("MISSING.TMP", "FRESH.TXT"), kDosFileNotFound);
}

}  // namespace
}  // namespace korvan
