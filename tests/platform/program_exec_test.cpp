/*
 * Runs real host programs in place of DOS ones and checks what they leave in the emulated machine.
 * MapProgram turns a DOS path and command tail into a host argument list or a DOS error;
 * ExecProgram runs a program and carries its output, colours and cursor into video memory.
 * PlainExec adds a check of free heap space. The fixture gives each test its own temporary drive,
 * host and machine.
 */
#include "platform/program_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

// The members are built in this order because the machine needs the host and a configuration made
// from the drive.
class ProgramExec : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessHost host;
  Machine m{host, TestConfig(drive)};

  void Executable(const std::string& name, const std::string& script) {
    drive.Write(name, script);
    chmod(drive.Path(name).c_str(), 0755);
  }
};

TEST_F(ProgramExec, ChildLeavesItsScreenAndCursorInVideoMemory) {
  m.video.Clear(0x1E);
  m.video.WriteString(10, 1, "KORVAN WAS HERE", 0x1E);
  m.video.SetCursor(1, 1);
  int code = -1;
  ASSERT_EQ(ExecProgram(m, "C:\\COMMAND.COM",
                        "/c printf '\\033[3;5Hhello\\033[31m red\\033[0m\\r\\nnext'", &code),
            kDosOk);
  EXPECT_EQ(code, 0);
  // Four blanks, "hello" and " red" fill 13 cells, and 67 blanks complete the 80. The r of "red"
  // is therefore in column 11, where its colour is checked below.
  EXPECT_EQ(m.video.RowText(3), "    hello red" + std::string(67, ' '));
  EXPECT_EQ(m.video.RowText(4).substr(0, 5), "next ");
  EXPECT_EQ(m.video.CursorRow(), 4);
  EXPECT_EQ(m.video.CursorCol(), 5);
  // The child started on the program's screen: what it did not touch is still there.
  EXPECT_EQ(m.video.RowText(10).substr(0, 15), "KORVAN WAS HERE");
  EXPECT_EQ(m.video.At(10, 1).attr, 0x1E);
  EXPECT_EQ(m.video.At(3, 11).attr & 0x0F, 0x04);  // ANSI red is PC colour 4
  EXPECT_EQ(m.video.At(3, 5).attr, 0x07);          // the terminal's default colours
}

TEST_F(ProgramExec, ClearedScreenAndExitCode) {
  m.video.WriteString(1, 1, "old", 0x07);
  int code = -1;
  // A blank before the switch and a capital C are both accepted. The result is kDosOk although the
  // child exits with 3: it tells whether the program ran, and the exit code comes back separately.
  ASSERT_EQ(ExecProgram(m, "COMMAND.COM", " /C printf '\\033[2J\\033[H12345'; exit 3", &code),
            kDosOk);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(m.video.RowText(1).substr(0, 6), "12345 ");
  EXPECT_EQ(m.video.CursorCol(), 6);
}

TEST_F(ProgramExec, RunsInTheCurrentDirectoryWithNoInput) {
  std::filesystem::create_directory(drive.Path("Work"));
  // The DOS name finds the host directory whatever its case, and pwd then shows the host's own
  // spelling.
  ASSERT_EQ(m.dos.SetCurrentDirectory("WORK"), kDosOk);
  // cat ends at once: the headless host gives the child /dev/null as input.
  ASSERT_EQ(ExecProgram(m, "COMMAND.COM", "/c cat; pwd"), kDosOk);
  std::string screen = m.video.ScreenText();
  EXPECT_NE(screen.find(drive.Path("Work")), std::string::npos) << screen;
}

TEST_F(ProgramExec, ProgramNamesMapToHostPrograms) {
  // HELLO.EXE has to find this file, so the lookup drops the extension and ignores case. The batch
  // file below needs no execute permission, since /bin/sh is given its path.
  Executable("hello", "#!/bin/sh\nprintf 'hi %s' \"$1\"\n");
  drive.Write("build.bat", "printf 'batch %s' \"$1\"\n");
  drive.Write("dosprog.exe", "MZ");
  std::vector<std::string> argv;
  EXPECT_EQ(MapProgram(m, "HELLO.EXE", "one \"two three\"", argv), kDosOk);
  EXPECT_EQ(argv, (std::vector<std::string>{drive.Path("hello"), "one", "two three"}));
  EXPECT_EQ(MapProgram(m, "C:\\BUILD.BAT", "x", argv), kDosOk);
  EXPECT_EQ(argv, (std::vector<std::string>{"/bin/sh", drive.Path("build.bat"), "x"}));
  // Everything after /c stays one argument, double blank included, and the host shell splits it.
  EXPECT_EQ(MapProgram(m, "COMMAND.COM", "/c echo  a", argv), kDosOk);
  EXPECT_EQ(argv, (std::vector<std::string>{"/bin/sh", "-c", "echo  a"}));
  EXPECT_EQ(MapProgram(m, "COMMAND.COM", "", argv), kDosOk);
  EXPECT_EQ(argv.size(), 1u);
  EXPECT_EQ(MapProgram(m, "SH.EXE", "-c true", argv), kDosOk);  // on the PATH
  EXPECT_EQ(argv.size(), 3u);

  EXPECT_EQ(MapProgram(m, "NOSUCH.EXE", "", argv), kDosFileNotFound);
  EXPECT_EQ(MapProgram(m, "C:\\SH.EXE", "", argv), kDosFileNotFound);  // a directory was given
  EXPECT_EQ(MapProgram(m, "NODIR\\HELLO.EXE", "", argv), kDosPathNotFound);
  EXPECT_EQ(MapProgram(m, "NOSUCH.BAT", "", argv), kDosFileNotFound);
  // This file exists, so the error differs from that for a missing one: it was found but cannot be
  // run on the host.
  EXPECT_EQ(MapProgram(m, "DOSPROG.EXE", "", argv), kDosBadFormat);
  // The whole Run line taken as the program's path names nothing.
  EXPECT_EQ(ExecProgram(m, "HELLO.EXE ONE", ""), kDosFileNotFound);

  ASSERT_EQ(ExecProgram(m, "HELLO.EXE", "world"), kDosOk);
  EXPECT_EQ(m.video.RowText(1).substr(0, 8), "hi world");
  ASSERT_EQ(ExecProgram(m, "build.bat", "job"), kDosOk);
  // The first child moved the cursor, so the whole screen is searched instead of a fixed row.
  EXPECT_NE(m.video.ScreenText().find("batch job"), std::string::npos);
}

TEST_F(ProgramExec, LongPathsAndTailsAreCut) {
  std::vector<std::string> argv;
  std::string tail = "/c " + std::string(130, 'x');
  ASSERT_EQ(MapProgram(m, "COMMAND.COM", tail, argv), kDosOk);
  // The tail of 133 characters is cut to 126, and "/c " takes three of those, which leaves 123.
  EXPECT_EQ(argv[2], std::string(126 - 3, 'x'));
  // The 63 characters kept are the 60 A's, the backslash and "CO", so the name no longer ends in
  // COMMAND.COM.
  std::string longName = std::string(60, 'A') + "\\COMMAND.COM";
  EXPECT_EQ(MapProgram(m, longName, "", argv), kDosPathNotFound);  // cut to 63: a directory
}

TEST_F(ProgramExec, PlainExecutionNeedsFreeMemoryAboveTheHeap) {
  uint8_t* low = m.heap.Allocate(1000);
  // Leaves at least one byte too few for PlainExec. Freeing this block alone is enough for it to
  // succeed, with the low block still in use.
  uint8_t* all = m.heap.Allocate(m.heap.LargestFree() - kPlainExecMinimumBytes + 1);
  ASSERT_TRUE(low && all);
  EXPECT_EQ(PlainExec(m, "COMMAND.COM", "/c true"), kDosInsufficientMemory);
  m.heap.Free(all);
  EXPECT_EQ(PlainExec(m, "COMMAND.COM", "/c true"), kDosOk);
  m.heap.Free(low);
}

}  // namespace
}  // namespace korvan
