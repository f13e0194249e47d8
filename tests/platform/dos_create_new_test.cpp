// DOS's create-new service on the host: it never opens or empties anything that is there.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos.h"
#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

TEST(DosCreateNew, RefusesEveryNameThatIsThereAndCreatesTheOthers) {
  struct Case {
    const char* name;
    uint16_t result;
  } cases[] = {
      {"C:\\PROG.SAV", kDosFileExists},  // prog.sav, another case
      {"C:\\SUB", kDosFileExists},       // a directory
      {"C:\\PRN.SAV", kDosFileExists},   // the printer, whatever the extension
      {"C:\\NUL", kDosFileExists},       // the null device
      {"C:\\NEW.SAV", kDosOk},           // created as new.sav
      {"C:\\MISSING\\X.SAV", kDosPathNotFound},
  };
  TempDrive drive;
  drive.Write("prog.sav", "old");
  std::filesystem::create_directory(drive.Path("sub"));
  HeadlessHost host;
  Machine m{host, TestConfig(drive)};
  for (const Case& c : cases) {
    uint16_t handle = 0;
    uint16_t result = m.dos.CreateNew(c.name, 0, handle);
    EXPECT_EQ(result, c.result) << c.name;
    if (result == kDosOk) {
      uint16_t done = 0;
      EXPECT_EQ(m.dos.Write(handle, "new", 3, done), kDosOk);
      EXPECT_EQ(m.dos.Close(handle), kDosOk);
    }
  }
  EXPECT_EQ(drive.Read("prog.sav"), "old");
  EXPECT_EQ(drive.Read("new.sav"), "new");
  EXPECT_FALSE(drive.Exists("korvan.prn")) << "nothing printed";
}

}  // namespace
}  // namespace korvan
