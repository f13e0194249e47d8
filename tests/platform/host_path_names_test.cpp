// Host paths to the DOS names that reach them: C: for the start directory and below, Z: for the
// rest of the host.
#include "platform/host_path_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos_names.h"
#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

TEST(HostPathNames, NamesEachPathByTheDriveThatHoldsIt) {
  TempDrive drive;
  std::filesystem::create_directory(drive.Path("src"));
  std::filesystem::create_directory_symlink(drive.Path("src"), drive.Path("link"));
  std::array<std::string, DosDrives::kDrives> roots;
  roots[2] = drive.Root();
  roots[25] = "/";
  DosDrives drives(roots);
  std::string outside = DosUpper(std::filesystem::path(drive.Root()).parent_path().string());
  std::replace(outside.begin(), outside.end(), '/', '\\');
  struct Case {
    std::string path;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"prog.pas", "C:\\PROG.PAS"},
      {"src/Unit1.pas", "C:\\SRC\\UNIT1.PAS"},
      {"./src//../new.pas", "C:\\NEW.PAS"},
      {drive.Path("src/x.pas"), "C:\\SRC\\X.PAS"},
      {"link/x.pas", "C:\\SRC\\X.PAS"},
      {"nodir/x.pas", "C:\\NODIR\\X.PAS"},
      {"../elsewhere.pas", "Z:" + outside + "\\ELSEWHERE.PAS"},
      {"/etc/passwd", "Z:\\ETC\\PASSWD"},
      {"\xc3\xa9t\xc3\xa9.pas", "C:\\\x82T\x82.PAS"},  // code page 437 has é
      {"\xe6\x97\xa5.pas", std::nullopt},              // it has no CJK
      {"a:b.pas", std::nullopt},
      {"src/", std::nullopt},
      {"..", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosNameOfHostPath(drives, c.path), c.name) << c.path;
  }
}

}  // namespace
}  // namespace korvan
