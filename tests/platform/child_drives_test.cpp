// The drives handed to a child, and DOS paths turned into host paths and back.
#include "platform/child_drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos_test_fixture.h"
#include "platform/program_exec.h"

namespace korvan {
namespace {

// Sets up C: (index 2) on the temporary directory, D: (3) on its Other subdirectory and Z: (25) on
// the host's root. The slots left as empty strings are drives that do not exist, and `current`
// becomes the current directory of C:, one component per element.
DosDrives DrivesOn(const TempDrive& drive, std::vector<std::string> current = {}) {
  std::array<std::string, DosDrives::kDrives> roots;
  roots[2] = drive.Root();
  roots[3] = drive.Path("Other");
  roots[25] = "/";
  DosDrives drives(roots);
  drives.SetCurrentDir(2, std::move(current));
  return drives;
}

TEST(ChildDrives, PathsTranslateBothWays) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Path("Work/Sub"));
  std::filesystem::create_directories(drive.Path("Other"));
  drive.Write("Work/Prog.pas", "");
  DosDrives drives = DrivesOn(drive, {"WORK"});
  // Components that exist take their host spelling. A last component that does not exist is still
  // translated, in lower case, so that a file can be created under it: NEW.PAS gives new.pas.
  struct Case {
    std::string dos, host;
  } toHost[] = {
      {"C:\\WORK\\PROG.PAS", drive.Path("Work/Prog.pas")},
      {"prog.pas", drive.Path("Work/Prog.pas")},
      {"C:\\WORK\\NEW.PAS", drive.Path("Work/new.pas")},
      {"D:\\", drive.Path("Other")},
  };
  for (const Case& c : toHost) {
    std::string host;
    ASSERT_TRUE(DosToHostPath(drives, c.dos, host)) << c.dos;
    EXPECT_EQ(host, c.host) << c.dos;
  }
  std::string host;
  // Only the last component may be missing; a missing directory on the way makes the translation
  // fail.
  EXPECT_FALSE(DosToHostPath(drives, "C:\\NODIR\\X.PAS", host));

  struct Back {
    std::string host, dos;
  } toDos[] = {
      {drive.Path("Work/Prog.pas"), "PROG.PAS"},
      {drive.Path("Work/Sub/../Prog.pas"), "PROG.PAS"},
      {drive.Path("Work/Sub/a.inc"), "SUB\\A.INC"},
      {drive.Path("top.pas"), "C:\\TOP.PAS"},
      {drive.Path("Other/x.pas"), "D:\\X.PAS"},  // the drive with the longer root
      {"/etc/passwd", "Z:\\ETC\\PASSWD"},
  };
  // Files at or below the current directory C:\WORK come back relative to it, others with drive
  // and full path. The host file need not exist, as Sub/a.inc shows, and "Sub/.." is folded away
  // first.
  for (const Back& c : toDos) EXPECT_EQ(HostToDosPath(drives, c.host), c.dos) << c.host;
}

TEST(ChildDrives, EnvironmentCarriesTheDrivesAndTheCurrentDirectory) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Path("Other"));
  DosDrives drives = DrivesOn(drive, {"WORK"});
  EnvironmentList env = ChildDriveEnvironment(drives);
  // The drives travel through this process's real environment. The variables are removed again
  // before the first assertion, so that a failure cannot leave them to other tests.
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  std::optional<DosDrives> back = DrivesFromEnvironment();
  for (const auto& [name, value] : env) unsetenv(name.c_str());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Root(2), drive.Root());
  EXPECT_EQ(back->Root(3), drive.Path("Other"));
  EXPECT_EQ(back->Root(25), "/");
  EXPECT_FALSE(back->Exists(0));
  EXPECT_EQ(back->Current(), 2);
  EXPECT_EQ(back->CurrentDir(2), std::vector<std::string>{"WORK"});
  // Without the variables there is no drive list at all, rather than an empty one.
  EXPECT_FALSE(DrivesFromEnvironment().has_value());
}

// A host program named as a tool gets host paths; the command processor gets what was typed.
TEST(ChildDrives, HostProgramsGetHostPathsInTheirTail) {
  TempDrive drive;
  HeadlessHost host;
  Machine m{host, TestConfig(drive)};
  drive.Write("Prog.pas", "");
  drive.Write("build.bat", "");
  std::vector<std::string> argv;
  // Arguments are turned one by one: the option -x and the name on the missing drive Q: pass
  // unchanged, while c:new.pas becomes a host path although no such file exists.
  ASSERT_EQ(MapProgram(m, "BUILD.BAT", "C:\\PROG.PAS -x Q:\\NONE c:new.pas", argv), kDosOk);
  EXPECT_EQ(argv,
            (std::vector<std::string>{"/bin/sh", drive.Path("build.bat"), drive.Path("Prog.pas"),
                                      "-x", "Q:\\NONE", drive.Path("new.pas")}));
  ASSERT_EQ(MapProgram(m, "COMMAND.COM", "/ctype C:\\PROG.PAS", argv), kDosOk);
  EXPECT_EQ(argv.back(), "type C:\\PROG.PAS");
}

}  // namespace
}  // namespace korvan
