// A file of odd bytes (NULs, TABs, 1Ahs, lone CRs, every byte value) paged through from start to
// end in a whole session: it is saved with the one change typed, or left alone when none was.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kPageDown = 0x5100, kPageUp = 0x4900, kCtrlPageDown = 0x7600,
                    kCtrlPageUp = 0x8400;

// About 4 KB of random bytes in CR LF lines of at most 30 bytes (so that TABs keep them within
// the LineBuffer); LF comes only in the line ends, and the file ends with an ordinary byte.
std::string OddBytesFile() {
  std::mt19937 random(20261220);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 30);
  std::string file;
  while (file.size() < 4096) {
    for (int n = length(random); n > 0; --n) {
      int b = byte(random);
      file += static_cast<char>(b == '\n' ? 0 : b);
    }
    file += "\r\n";
  }
  return file + "end";
}

TEST(FileBytesSession, PagingThroughOddBytesChangesNothingAndASaveKeepsThemAll) {
  const std::string file = OddBytesFile();
  for (bool typed : {false, true}) {
    TempDrive drive;
    drive.Write("odd.pas", file);
    Session s(drive);
    s.FirstStart("odd.pas").Keys({kKeyEsc});
    if (typed) s.Type("x");
    for (int i = 0; i < 8; ++i) s.Keys({kPageDown});
    s.Keys({kCtrlPageDown, kPageUp, kPageUp, kCtrlPageUp});
    if (typed) s.Keys({kF2});
    s.Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
    EXPECT_EQ(drive.Read("odd.pas"), typed ? "x" + file : file) << typed;
  }
}

}  // namespace
}  // namespace korvan
