// Sorting the command line into the usage, the version, a bad option and file names.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvan {
namespace {

using Action = CommandLine::Action;

// Each row is what follows the program name; the loop puts "korvan" in front, as the parser
// expects a full argv. Help and version win over anything else on the line, even a bad option
// before them: "-x --version" gives the version and an empty badOption. Of several bad options the
// first is reported, and file names after it are still collected. "--" makes the rest file names,
// dashes or not, and "-" by itself is a file name.
TEST(CommandLine, SortsOptionsAndFileNames) {
  struct Case {
    std::vector<const char*> args;
    Action action;
    std::vector<std::string> files;
    std::string bad;
  };
  const Case cases[] = {
      {{}, Action::kRun, {}, ""},
      {{"prog.pas", "unit1.pas"}, Action::kRun, {"prog.pas", "unit1.pas"}, ""},
      {{"a.pas", "--help", "b.pas"}, Action::kHelp, {}, ""},
      {{"-h"}, Action::kHelp, {}, ""},
      {{"--version"}, Action::kVersion, {}, ""},
      {{"-x", "--version"}, Action::kVersion, {}, ""},
      {{"-x", "-y", "a.pas"}, Action::kBadOption, {"a.pas"}, "-x"},
      {{"--", "-x", "--help"}, Action::kRun, {"-x", "--help"}, ""},
      {{"-", "../up.pas"}, Action::kRun, {"-", "../up.pas"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"korvan"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    EXPECT_EQ(line.action, c.action) << shown;
    // For help and version the files are not compared, so the empty list in the "a.pas --help
    // b.pas" row claims nothing about them.
    if (c.action == Action::kRun || c.action == Action::kBadOption) {
      EXPECT_EQ(line.files, c.files) << shown;
    }
    EXPECT_EQ(line.badOption, c.bad) << shown;
  }
}

// --main takes the argument after it, so prog.pas becomes the main file and must not turn up in
// files as well.
TEST(CommandLine, TakesTheSettingsOptions) {
  const char* argv[] = {"korvan", "--syntax", "--main", "prog.pas", "unit1.pas", "--dos"};
  CommandLine line = ParseCommandLine(6, argv);
  EXPECT_EQ(line.action, Action::kRun);
  EXPECT_EQ(line.mainFile, "prog.pas");
  EXPECT_TRUE(line.syntaxColours);
  EXPECT_TRUE(line.dosFiles);
  EXPECT_EQ(line.files, std::vector<std::string>{"unit1.pas"});

  // With nothing after it, --main is itself the bad option.
  const char* alone[] = {"korvan", "a.pas", "--main"};
  line = ParseCommandLine(3, alone);
  EXPECT_EQ(line.action, Action::kBadOption);
  EXPECT_EQ(line.badOption, "--main");
  EXPECT_TRUE(line.mainFile.empty());
}

}  // namespace
}  // namespace korvan
