// A buffer typed full: the character that does not fit is refused with "ERROR: Out of space",
// and the keys that end the edit run work as ever, so the whole text saves and the user leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

// More lines than a buffer takes, each "line NNNNN" and blanks to 60 columns, Enter after each.
std::string TypedLines() {
  std::string typed;
  for (int n = 0; typed.size() < 64000; ++n) {
    char line[16];
    std::snprintf(line, sizeof line, "line %05d", n);
    typed += std::string(line) + std::string(50, '.') + "\r";
  }
  return typed;
}

TEST(FullBuffer, TheTextTypedSavesWholeAndTheUserLeaves) {
  const std::string typed = TypedLines();
  std::string asCrLf;
  for (char ch : typed) asCrLf += ch == '\r' ? std::string("\r\n") : std::string(1, ch);
  for (bool saveFirst : {true, false}) {
    SCOPED_TRACE(saveFirst ? "F2, then Alt-X" : "Alt-X, saved by the Auto option");
    TempDrive drive;
    MachineConfig config = TestConfig(drive);
    config.dosFiles = true;  // CR LF lines, as the buffer holds them
    Session s(config);
    s.FirstStart("full.pas").Shows("New file.  Create?", {KeyForChar('y')});
    s.Keys({kKeyEsc}).Type(typed).Shows("ERROR: Out of space", {kKeyEsc});
    if (saveFirst) s.Keys({kF2}).Expect(1, 1, "      Line ");
    s.Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
    const std::string saved = drive.Read("full.pas");
    // Up to the limit (the sentinel at 62968), short of a line end at most, and nothing else.
    EXPECT_GE(saved.size(), 62965u + 1);
    EXPECT_LE(saved.size(), 62967u + 1);
    EXPECT_EQ(saved.substr(0, saved.size() - 1), asCrLf.substr(0, saved.size() - 1));
    EXPECT_EQ(saved.back(), '\x1A');  // a new file's end mark
  }
}

}  // namespace
}  // namespace korvan
