// The compiler's switches as the stand-in reads them and the fpc switches they become.
#include "tpc_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan::tools {
namespace {

using Args = std::vector<std::string>;

// A plus gives the bare fpc switch and a minus the same with a trailing minus. Of the three
// figures in $M only the first is passed on, as -Cs16384; /B and /M together yield a single -B.
// The last case's switches add nothing, yet they and the blank line must not set an error.
TEST(TpcOptions, SwitchesMapOntoFpc) {
  struct Case {
    const char* switchFile;
    Args expected;  // after -Mtp and the verbosity
  } cases[] = {
      {"/$R+\r\n/$S+\r\n/$I+\r\n/$D+\r\n/V\r\n", {"-Cr", "-Ct", "-Ci", "-gl", "-g"}},
      {"/$R-\r\n/$S-\r\n/$I-\r\n/$D-\r\n", {"-Cr-", "-Ct-", "-Ci-", "-gl-"}},
      {"/B\r\n/M\r\n/GD\r\n/$M16384,0,655360\r\n", {"-B", "-Xm", "-Cs16384"}},
      {"/DIOCHECK;DEBUG;LIST\r\n", {"-dIOCHECK", "-dDEBUG", "-dLIST"}},
      {"/$A+\r\n/$B-\r\n/$N+\r\n/L\r\n/TC:\\TP\r\n\r\n", {}},
  };
  for (const Case& c : cases) {
    TpcOptions o;
    ApplySwitchFile(o, c.switchFile);
    Args expected = {"-Mtp", "-vqeibwnh"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(FpcSwitches(o, false), expected) << c.switchFile;
    EXPECT_TRUE(o.error.empty()) << c.switchFile << o.error;
  }
}

TEST(TpcOptions, DirectoriesSourceAndAddressAreKept) {
  TpcOptions o;
  // A semicolon separates directories in one switch. The address is two hexadecimal halves in
  // either letter case.
  ApplySwitchFile(o, "/UC:\\UNITS;D:\\LIB\r\n/IINC\r\n/OC:\\OBJ\r\n/EC:\\OUT\r\n/F3B0A:0cf6\r\n");
  ApplyTpcArgument(o, "C:\\WORK\\PROG.PAS");
  ApplyTpcArgument(o, "-B");
  EXPECT_EQ(o.unitDirs, (Args{"C:\\UNITS", "D:\\LIB"}));
  EXPECT_EQ(o.includeDirs, Args{"INC"});
  EXPECT_EQ(o.objectDirs, Args{"C:\\OBJ"});
  EXPECT_EQ(o.exeDir, "C:\\OUT");
  EXPECT_EQ(o.source, "C:\\WORK\\PROG.PAS");
  ASSERT_TRUE(o.findAddress.has_value());
  // The halves are packed, not added as a linear address: 3B0A fills the upper 16 bits and 0CF6
  // the lower.
  EXPECT_EQ(*o.findAddress, 0x3B0A0CF6ul);
  // The second argument alone brings in -gl here, as no $D+ was given.
  EXPECT_EQ(FpcSwitches(o, true).back(), "-gl");
}

TEST(TpcOptions, BadSwitchesAreNamed) {
  // 12345 needs more than 16 bits and ZZ is not hexadecimal.
  for (const char* bad : {"/", "/$M", "/$Mx,1", "/F12345:0", "/FZZ:1", "/K", "/$Q"}) {
    TpcOptions o;
    ApplyTpcArgument(o, bad);
    EXPECT_EQ(o.error, bad);
  }
}

}  // namespace
}  // namespace korvan::tools
