// The compiler stand-in as the editor runs it: its screen always reads back as an error or as
// a clean compile, never as a clean compile when it stopped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "compiler/build_messages.h"
#include "compiler/error_location.h"
#include "platform/dos_test_fixture.h"
#include "platform/program_exec.h"
#include "platform/terminal_user_side.h"
#include "run_capture.h"

namespace korvan {
namespace {

TEST(TpcStandIn, EveryStopIsAnErrorOnTheScreen) {
  struct Case {
    const char* what;
    std::string switchFile, tail;
    std::string message;  // empty: a clean compile
    uint16_t line;
    uint8_t column;
  } cases[] = {
      {"an unknown switch in the switch file", "/$R+\r\n/K\r\n", "PROG",
       "Error 0: Invalid switch /K.", 1, 1},
      {"a source that does not exist", "", "C:\\NONE.PAS", "Error 2012: Cannot open file", 1, 1},
      {"a clean compile", "/$R+\r\n", "prog.pas", "", 0, 0},
      {"an error, with the file named relative to the current directory", "", "C:\\BAD.PAS",
       "Error 5000: Identifier not found \"y\".", 3, 11},
      {"a switch file that is a pipe is not read", "fifo", "prog.pas", "", 0, 0},
  };
  // The banner names the version fpc itself gives, whether it came from a compile's own banner
  // or from asking fpc.
  std::string version;
  ASSERT_EQ(tools::RunCapture({"fpc", "-iV"}, version), 0);
  const std::string banner =
      "korvan-tpc 1.0 (Free Pascal " + version.substr(0, version.find('\n')) + ")";
  for (const Case& c : cases) {
    TempDrive drive;
    HeadlessHost host;
    Machine m{host, TestConfig(drive)};
    drive.Write("Prog.pas", "program p;\r\nbegin\r\nend.\r\n");
    drive.Write("bad.pas", "program b;\r\nbegin\r\n  writeln(y);\r\nend.\r\n");
    if (c.switchFile == "fifo") {
      ASSERT_EQ(mkfifo(drive.Path("TPC.CFG").c_str(), 0600), 0);
    } else if (!c.switchFile.empty()) {
      drive.Write("TPC.CFG", c.switchFile);
    }
    m.video.Clear(0x07);
    m.video.SetCursor(1, 1);
    ASSERT_EQ(ExecProgram(m, "TPC.EXE", c.tail), kDosOk) << c.what;
    ErrorPosition e = FindCompilerError(m.video, false, "");
    EXPECT_EQ(m.video.RowText(1).substr(0, banner.size()), banner) << c.what;
    EXPECT_EQ(e.message.substr(0, c.message.size()), c.message) << c.what << m.video.ScreenText();
    EXPECT_EQ(e.line, c.line) << c.what;
    EXPECT_EQ(e.column, c.column) << c.what;
  }
}

// With warnings and notes the report on the screen is the one error as before; the message
// file holds every message with its DOS file name. It goes where the editor names it, or else to
// TPC.MSG in the current directory, and never over a file of that name that is not one.
TEST(TpcStandIn, TheMessageFileHoldsWhatTheScreenLeavesOut) {
  const std::string users = "my own notes\r\nError\t1\t1\tW.PAS\t1\tmine\n";
  const std::string earlier =
      std::string(kBuildMessageSignature) + "Error\t1\t1\tOLD.PAS\t1\told\n";
  struct Case {
    const char* what;
    const char* existing;  // a file at the name before the compile, with `existingText`
    std::string existingText;
    const char* variable;  // the editor's name for the file: nullptr none, "" keep none
    const char* written;   // where the messages are: a name on the drive, "away", or nullptr
  } cases[] = {
      {"no file yet", nullptr, "", nullptr, "tpc.msg"},
      {"an earlier compile's file, in its own case", "TPC.MSG", earlier, nullptr, "TPC.MSG"},
      {"a file of the user's", "Tpc.Msg", users, nullptr, nullptr},
      {"the user's file missing the signature's end", "tpc.msg",
       std::string(kBuildMessageSignature.substr(0, 10)), nullptr, nullptr},
      {"the editor's file, the user's left", "tpc.msg", users, "away", "away"},
      {"the editor keeps none", nullptr, "", "", nullptr},
  };
  for (const Case& c : cases) {
    TempDrive drive, away;
    HeadlessHost host;
    Machine m{host, TestConfig(drive)};
    drive.Write("w.pas",
                "program w;\r\nfunction f: integer;\r\nbegin\r\nend;\r\nvar u: integer;\r\n"
                "begin\r\n  writeln(f, y);\r\nend.\r\n");
    if (c.existing) drive.Write(c.existing, c.existingText);
    if (c.variable) {
      m.childEnvironment = {
          {kBuildMessageVariable, *c.variable ? away.Path("TPC.MSG") : std::string()}};
    }
    m.video.Clear(0x07);
    m.video.SetCursor(1, 1);
    ASSERT_EQ(ExecProgram(m, "TPC.EXE", "C:\\W.PAS"), kDosOk) << c.what;
    ErrorPosition e = FindCompilerError(m.video, false, "");
    EXPECT_EQ(e.message, "Error 5000: Identifier not found \"y\".")
        << c.what << m.video.ScreenText();
    EXPECT_EQ(e.line, 7) << c.what;
    EXPECT_EQ(e.column, 14) << c.what;
    EXPECT_EQ(m.video.ScreenText().find("Warning"), std::string::npos) << m.video.ScreenText();

    std::set<std::string> names, expected = {"w.pas"};
    for (const auto& entry : std::filesystem::directory_iterator(drive.Root()))
      names.insert(entry.path().filename().string());
    if (c.existing) expected.insert(c.existing);
    if (c.written && std::string(c.written) != "away") expected.insert(c.written);
    EXPECT_EQ(names, expected) << c.what << ": nothing else is left beside";
    if (c.existing && (!c.written || std::string(c.written) == "away")) {
      EXPECT_EQ(drive.Read(c.existing), c.existingText) << c.what;
    }
    EXPECT_EQ(away.Exists("TPC.MSG"), c.written && std::string(c.written) == "away") << c.what;
    if (!c.written) continue;
    const std::string file =
        std::string(c.written) == "away" ? away.Read("TPC.MSG") : drive.Read(c.written);
    EXPECT_TRUE(HasBuildMessageSignature(file)) << c.what << file;
    EXPECT_NE(file.find("Warning\t2\t10\tW.PAS\t5033\t"), std::string::npos) << file;
    EXPECT_NE(file.find("Error\t7\t14\tW.PAS\t5000\tIdentifier not found \"y\"\n"),
              std::string::npos)
        << file;
    EXPECT_EQ(file.find("OLD.PAS"), std::string::npos) << file;
  }
}

// The compiler reads no keys: typed while it compiles, they are not echoed into its report,
// whose caret still marks the error's column, and they wait for the editor after it.
TEST(TpcStandIn, KeysTypedWhileItCompilesWaitUnechoedForTheEditor) {
  HostedTerminal t;
  ASSERT_TRUE(t.host);
  TempDrive drive;
  Machine m{*t.host, TestConfig(drive)};
  drive.Write("bad.pas", "program b;\r\nbegin\r\n  writeln(y);\r\nend.\r\n");
  m.video.Clear(0x07);
  m.video.SetCursor(1, 1);
  std::thread typing([&] {
    if (t.side->WaitFor("korvan-tpc 1.0")) t.side->Type("q\r\x1b");
  });
  ASSERT_EQ(ExecProgram(m, "TPC.EXE", "C:\\BAD.PAS"), kDosOk);
  typing.join();
  ErrorPosition e = FindCompilerError(m.video, false, "");
  EXPECT_EQ(e.message, "Error 5000: Identifier not found \"y\".") << m.video.ScreenText();
  EXPECT_EQ(e.column, 11) << m.video.ScreenText();
  EXPECT_EQ(m.video.ScreenText().find("^["), std::string::npos) << m.video.ScreenText();
  EXPECT_EQ(KeysRead(m.keyboard, 3), (std::vector<KeyStroke>{0x1071, 0x1C0D, 0x011B}));
}

}  // namespace
}  // namespace korvan
