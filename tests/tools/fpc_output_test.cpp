// fpc's messages read by the stand-in, and the report it prints for the editor.
#include "fpc_output.h"

#include <gtest/gtest.h>

#include "compiler/build_messages.h"
#include "message_file.h"

#include <string>

namespace korvan::tools {
namespace {

TEST(FpcOutput, TheFirstErrorAndTheSummaryAreRead) {
  struct Case {
    const char* what;
    std::string output;
    std::string file;
    int line, column, number;
    std::string message;
  } cases[] = {
      {"an error with a position",
       "(3104) Compiling /w/p.pas\n/w/p.pas(4,7) Error: (5000) Identifier not found \"x\"\n"
       "/w/p.pas(6) Fatal: (10026) There were 1 errors compiling module, stopping\n"
       "Fatal: (1018) Compilation aborted\n",
       "/w/p.pas", 4, 7, 5000, "Identifier not found \"x\""},
      {"a fatal error, the first of two",
       "/w/q (1).pas(4,2) Fatal: (2003) Syntax error, \";\" expected\n"
       "/w/q.pas(9,1) Error: (5000) later\n",
       "/w/q (1).pas", 4, 2, 2003, "Syntax error, \";\" expected"},
      {"a line without a column", "p.pas(12) Error: (9999) Undefined symbol: X\n", "p.pas", 12, 0,
       9999, "Undefined symbol: X"},
      {"no position at all", "Fatal: (2012) Cannot open file \"nosuch.pas\"\r\n", "", 0, 0, 2012,
       "Cannot open file \"nosuch.pas\""},
  };
  for (const Case& c : cases) {
    FpcResult r = ParseFpcOutput(c.output);
    ASSERT_TRUE(r.firstError.has_value()) << c.what;
    EXPECT_EQ(r.firstError->file, c.file) << c.what;
    EXPECT_EQ(r.firstError->line, c.line) << c.what;
    EXPECT_EQ(r.firstError->column, c.column) << c.what;
    EXPECT_EQ(r.firstError->number, c.number) << c.what;
    EXPECT_EQ(r.firstError->message, c.message) << c.what;
  }
  // Without an error the summary still fills the line count and the time, both kept as text
  // exactly as printed.
  FpcResult ok = ParseFpcOutput("(9015) Linking p\n(1008) 2500 lines compiled, 0.3 sec\n");
  EXPECT_FALSE(ok.firstError.has_value());
  EXPECT_EQ(ok.linesCompiled, "2500");
  EXPECT_EQ(ok.seconds, "0.3");
}

// Every message in fpc's order goes to the message file, one TAB-split line each; the closing
// fatal lines and fpc's own configuration hints do not.
TEST(FpcOutput, EveryMessageIsKeptForTheMessageFile) {
  FpcResult r = ParseFpcOutput(
      "Hint: (11030) Start of reading config file /etc/fpc.cfg\n"
      "/w/u a.pas(6,5) Note: (5025) Local variable \"unused\" not used\n"
      "/w/b.pas(8,21) Warning: (4035) Mixing\tsigned\n"
      "/w/b.pas(9,18) Error: (5000) Identifier not found \"z\"\n"
      "/w/b.pas(12) Fatal: (10026) There were 1 errors compiling module, stopping\n"
      "Hint: (5024) Parameter \"n\" not used\n"
      "Fatal: (1018) Compilation aborted\n");
  ASSERT_TRUE(r.firstError.has_value());
  EXPECT_EQ(r.firstError->line, 9);
  EXPECT_EQ(MessageFileText(r.messages, [](const std::string& f) { return "C:" + f.substr(3); }),
            std::string(kBuildMessageSignature) +
                "Note\t6\t5\tC:u a.pas\t5025\tLocal variable \"unused\" not used\n"
                "Warning\t8\t21\tC:b.pas\t4035\tMixing signed\n"
                "Error\t9\t18\tC:b.pas\t5000\tIdentifier not found \"z\"\n"
                "Hint\t0\t0\t\t5024\tParameter \"n\" not used\n");
  EXPECT_EQ(MessageFileText(ParseFpcOutput("garbage\n\n(9015) Linking p\n").messages, {}),
            kBuildMessageSignature);
}

TEST(FpcOutput, ReportPutsTheCaretUnderTheColumn) {
  EXPECT_EQ(ErrorHeading(5000, "Identifier not found \"x\""),
            "Error 5000: Identifier not found \"x\".");
  EXPECT_EQ(ErrorHeading(1, "ends."), "Error 1: ends.");
  EXPECT_EQ(ErrorReport("P.PAS", 4, 7, "Error 1: e.", "\ti := x;"),
            "P.PAS(4): Error 1: e.\n i := x;\n      ^");
  // Column 80: the line end moves the cursor on, as the PC's screen would.
  EXPECT_EQ(ErrorReport("P.PAS", 2, 80, "Error 1: e.", "x"),
            "P.PAS(2): Error 1: e.\nx\n" + std::string(79, ' ') + "^\n");
  // So in the last column of any row the caret wraps to; the blanks that end the source line are
  // left out, as no row of them may pass for the caret's.
  EXPECT_EQ(ErrorReport("P.PAS", 2, 160, "Error 1: e.", "x" + std::string(100, ' ')),
            "P.PAS(2): Error 1: e.\nx\n" + std::string(159, ' ') + "^\n");
}

}  // namespace
}  // namespace korvan::tools
