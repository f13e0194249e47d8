// The message file read into the build's list: a table of lines, good and bad, the count past
// the limit, the summary, and the places the cursor goes to.
#include "compiler/build_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/error_location.h"

namespace korvan {
namespace {

// Feeds tab-separated compiler messages to ParseBuildMessages and checks what comes back. A line
// holds kind, line, column, file, number and text, in that order. The later tests take parsed
// lists further, to the summary, the place text and the index where the walk stands, and the last
// one turns a line and column into an offset in the text. Each test builds its own input and
// shares no state with the others.
TEST(BuildMessages, EachLineIsAMessageOrLeftOut) {
  // The rows show the rules. Fatal counts as an error. Numbers that are not valid, such as 99999,
  // -1 or abc, become 0 and the line is still kept. A long text is cut so that the heading has 76
  // characters, here 8 + 68, without the closing full stop. An unknown kind, missing fields or a
  // 77-character file name drop the line.
  struct Case {
    std::string line;
    bool kept;
    BuildMessage::Kind kind;
    std::string file;
    uint16_t lineNo, column;
    std::string heading;
  } cases[] = {
      {"Error\t8\t21\tUNITB.PAS\t5000\tIdentifier not found \"y\"", true, BuildMessage::kError,
       "UNITB.PAS", 8, 21, "Error 5000: Identifier not found \"y\"."},
      {"Fatal\t0\t0\t\t2012\tCannot open file.", true, BuildMessage::kError, "", 0, 0,
       "Error 2012: Cannot open file."},
      {"Warning\t2\t10\tC:\\MY UNIT.PAS\t5033\tFunction result does not seem to be set\r", true,
       BuildMessage::kWarning, "C:\\MY UNIT.PAS", 2, 10,
       "Warning 5033: Function result does not seem to be set."},
      {"Note\t6\t5\tA.PAS\t5025\tx", true, BuildMessage::kNote, "A.PAS", 6, 5, "Note 5025: x."},
      {"Hint\t99999\t-1\tA.PAS\tabc\tout of range", true, BuildMessage::kHint, "A.PAS", 0, 0,
       "Hint 0: out of range."},
      {"Hint\t1\t1\tA.PAS\t1\t" + std::string(200, 'x'), true, BuildMessage::kHint, "A.PAS", 1, 1,
       "Hint 1: " + std::string(68, 'x')},
      {"Error\t1\t1\tA.PAS\t1\ttext\twith a tab", true, BuildMessage::kError, "A.PAS", 1, 1,
       "Error 1: text\twith a tab."},
      {"Panic\t1\t1\tA.PAS\t1\tunknown kind", false},
      {"Error\t1\t1\tA.PAS", false},
      {"", false},
      {"garbage without a tab", false},
      {"Error\t1\t1\t" + std::string(77, 'F') + "\t1\ta name too long to open", false},
  };
  for (const Case& c : cases) {
    BuildMessages m = ParseBuildMessages(c.line + "\n");
    // An assertion that stops the test, because list[0] is read below.
    ASSERT_EQ(m.list.size(), c.kept ? 1u : 0u) << c.line;
    if (!c.kept) continue;
    const BuildMessage& b = m.list[0];
    EXPECT_EQ(b.kind, c.kind) << c.line;
    EXPECT_EQ(b.file, c.file) << c.line;
    EXPECT_EQ(b.line, c.lineNo) << c.line;
    EXPECT_EQ(b.column, c.column) << c.line;
    // A TAB in the text is shown as a blank.
    std::string heading = c.heading;
    std::replace(heading.begin(), heading.end(), '\t', ' ');
    EXPECT_EQ(b.heading, heading) << c.line;
  }
}

TEST(BuildMessages, ManyAreCountedPastTheLimitAndSummed) {
  std::string text;
  for (size_t i = 0; i < kMaxBuildMessages + 5; ++i) {
    // Odd numbers give warnings and even ones notes, so the kept messages split evenly. The
    // remainder keeps line numbers within 1 to 60000, which fits 16 bits.
    text += std::string(i % 2 ? "Warning" : "Note") + "\t" + std::to_string(i % 60000 + 1) +
            "\t1\tP.PAS\t1\tm\n";
  }
  BuildMessages m = ParseBuildMessages(text);
  EXPECT_EQ(m.list.size(), kMaxBuildMessages);
  EXPECT_EQ(m.dropped, 5u);
  EXPECT_EQ(m.current, m.list.size()) << "the walk starts before the first";
  // The five dropped messages are counted without their kind. A kind with no messages is left out,
  // as the single warning below shows.
  EXPECT_EQ(BuildMessageSummary(m), "5000 warnings, 5000 notes and 5 more");
  BuildMessages one = ParseBuildMessages("Warning\t3\t4\tP.PAS\t1\tm\n");
  EXPECT_EQ(BuildMessageSummary(one), "1 warning");
  // Index 0 is shown as 1: the place text counts from one.
  EXPECT_EQ(BuildMessagePlace(one, 0), "1 of 1  P.PAS(3,4)");
  EXPECT_EQ(BuildMessageSummary(ParseBuildMessages("")), "");
}

// The walk's place is the screen's error; a screen error the file does not have comes first.
TEST(BuildMessages, TheScreensErrorIsWhereTheWalkStands) {
  BuildMessages m = ParseBuildMessages("Note\t1\t1\tA.PAS\t1\tn\nError\t2\t3\tB.PAS\t5\te\n");
  ErrorPosition screen;
  screen.column = 3;
  screen.line = 2;
  screen.file = "B.PAS";
  AlignWithScreenError(m, screen);
  EXPECT_EQ(m.current, 1u);
  BuildMessages none = ParseBuildMessages("Note\t1\t1\tA.PAS\t1\tn\n");
  screen.message = "Error 0: Compilation failed.";
  AlignWithScreenError(none, screen);
  // The list has no such place, so the screen's error is put in front of the note and becomes
  // current.
  ASSERT_EQ(none.list.size(), 2u);
  EXPECT_EQ(none.current, 0u);
  EXPECT_EQ(none.list[0].heading, "Error 0: Compilation failed.");
  // Column 0 matches no message, and the walk returns from index 1 to its start.
  screen.column = 0;
  AlignWithScreenError(m, screen);
  EXPECT_EQ(m.current, m.list.size());
}

TEST(BuildMessages, APlaceOutOfRangeStaysInItsLineOrTheText) {
  const std::string text = "ab\r\ncdef\r\n\r\ng";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const uint16_t length = static_cast<uint16_t>(text.size());
  struct Case {
    uint16_t line, column, offset;
  } cases[] = {
      {1, 1, 0},  {1, 2, 1},  {1, 9, 2},  {2, 4, 7},      {2, 200, 8}, {3, 5, 10},
      {4, 1, 12}, {4, 3, 13}, {5, 1, 13}, {60000, 1, 13}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageTextPosition(bytes, length, c.line, c.column), c.offset)
        << c.line << "," << c.column;
  }
  // With length 0 the only possible offset is 0, whatever place is asked for.
  EXPECT_EQ(MessageTextPosition(bytes, 0, 3, 3), 0);
}

}  // namespace
}  // namespace korvan
