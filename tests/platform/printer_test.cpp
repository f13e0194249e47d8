/*
 * Checks where print data ends up: a spooler command gets a whole job on its standard input, and a
 * file takes what no spooler accepts. A job ends at a form feed, at EndJob, when the printer is
 * destroyed or when the program reads a key.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>

#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

const uint8_t* Bytes(const char* s) {
  return reinterpret_cast<const uint8_t*>(s);
}

TEST(Printer, SpoolsAJobAtItsEnd) {
  TempDrive drive;
  // The shell's > empties the file on each run, so a spooler started for every write would leave
  // only "two\f".
  Printer printer("cat >" + drive.Path("spooled"), drive.Path("korvan.prn"));
  EXPECT_TRUE(printer.Write(Bytes("one "), 4));
  EXPECT_TRUE(printer.Write(Bytes("two\f"), 4));  // the form feed ends the job
  EXPECT_EQ(drive.Read("spooled"), "one two\f");
  EXPECT_TRUE(printer.Write(Bytes("three"), 5));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(drive.Read("spooled"), "three");
  EXPECT_FALSE(drive.Exists("korvan.prn"));
}

TEST(Printer, RefusedJobsAndNoSpoolerGoToTheFile) {
  TempDrive drive;
  {
    Printer failing("exit 3", drive.Path("korvan.prn"));
    // Write succeeds because the job is only held here; the command's refusal comes later, when
    // the job ends.
    EXPECT_TRUE(failing.Write(Bytes("kept"), 4));
  }  // the end of the program ends the job
  Printer none("", drive.Path("korvan.prn"));
  EXPECT_TRUE(none.Write(Bytes(" and more"), 9));
  // The printer is still alive, so without a spooler the data reaches the file at once, added
  // after the earlier job.
  EXPECT_EQ(drive.Read("korvan.prn"), "kept and more");
  Printer nowhere("", drive.Path("no/such/dir"));
  EXPECT_FALSE(nowhere.Write(Bytes("x"), 1));
}

TEST(Printer, AJobEndsWhenTheProgramReadsAKey) {
  TempDrive drive;
  HeadlessHost host;
  MachineConfig config = TestConfig(drive);
  config.printerSpooler = "cat >>" + drive.Path("spooled");
  Machine m(host, config);
  uint16_t done = 0;
  for (char c : std::string("block")) m.dos.Write(kDosStdPrn, &c, 1, done);
  EXPECT_FALSE(m.keyboard.CheckKey().has_value());  // the print loop's check ends nothing
  EXPECT_FALSE(drive.Exists("spooled"));
  host.Keys({0x011B});
  EXPECT_EQ(m.keyboard.ReadKey(), 0x011B);
  EXPECT_EQ(drive.Read("spooled"), "block");
}

}  // namespace
}  // namespace korvan
