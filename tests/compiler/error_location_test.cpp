// The compiler's screen read back: the error line above the caret, the column from the cursor,
// and the text offset of a line and column.
#include "compiler/error_location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video_memory.h"

namespace korvan {
namespace {

// Rows of text become an error's file, line, column and message, and a line and column become an
// offset in the text; both are checked from tables. Each screen case gives the rows, the cursor
// and the Find error switch, and the loop puts them into a new video memory before it compares the
// position returned. Many cases turn on the 80-column wrap, where blank rows between message and
// caret must be told apart. The offset cases share one short text with CRLF line ends.
struct ScreenCase {
  const char* what;
  std::vector<std::string> rows;  // from row 1
  int cursorRow, cursorCol;
  bool findRuntimeError;
  ErrorPosition expected;
};

// The cursor stands one cell after the caret, so cursor column 8 gives column 7. A cursor wrapped
// to column 1 means a caret in cell 80 of the row above.
TEST(FindCompilerError, ReadsTheErrorAboveTheCaret) {
  const std::string longMessage = "P.PAS(3): Error 2003: " + std::string(70, 'm');
  const std::string notFound = "P.PAS(4): Error 5000: Identifier not found \"x\".";
  // The prefix takes 19 cells and the letters 61, so "mm." falls on the next row. The text
  // expected, 69 characters from index 10, ends at column 79.
  const std::string wideMessage = "P.PAS(9): Error 1: " + std::string(61, 'm');  // 80 columns
  const std::string blanks(80, ' ');
  // A UTF-8 line as the compiler's screen shows it: 50 accented letters take 50 cells, where
  // the caret counts their 100 bytes.
  const std::string umlauts = "{" + std::string(50, '\x84') + "} i :=        x;";
  // A full row of blanks above the caret's row adds 80, so cell 16 becomes column 96; an empty
  // source line right under the message adds nothing, and the column stays 1. In the UTF-8 case
  // the x is in cell 66 but is byte 1 + 100 + 15 = 116, which the caret reaches as 80 + 36.
  const ScreenCase cases[] = {
      {"caret under column 7",
       {"banner", "SRC\\P.PAS(12): Error 5000: Identifier not found \"x\".", " i := x;", "      ^"},
       4,
       8,
       false,
       {7, 12, "SRC\\P.PAS", "Error 5000: Identifier not found \"x\"."}},
      {"caret in column 80, the cursor wrapped",
       {"banner", "P.PAS(4): Error 5000: Identifier not found \"x\".", std::string(79, ' ') + "x",
        std::string(79, ' ') + "^", ""},
       5,
       1,
       false,
       {80, 4, "P.PAS", "Error 5000: Identifier not found \"x\"."}},
      {"caret past column 80: a full row of the caret's blanks above its row",
       {"banner", notFound, "  i :=" + std::string(74, ' '), std::string(15, ' ') + "x;", blanks,
        std::string(15, ' ') + "^"},
       6,
       17,
       false,
       {96, 4, "P.PAS", "Error 5000: Identifier not found \"x\"."}},
      {"caret in column 80 of its second row",
       {"banner", notFound, std::string(80, 'a'), std::string(79, 'a') + "x", blanks,
        std::string(79, ' ') + "^", ""},
       7,
       1,
       false,
       {160, 4, "P.PAS", "Error 5000: Identifier not found \"x\"."}},
      {"caret past column 80 under a UTF-8 line of one row",
       {"banner", notFound, umlauts, blanks, std::string(35, ' ') + "^"},
       5,
       37,
       false,
       {116, 4, "P.PAS", "Error 5000: Identifier not found \"x\"."}},
      {"caret in the first row under a source line of two rows",
       {"banner", notFound, std::string(80, 'a'), "a", "   ^"},
       5,
       5,
       false,
       {4, 4, "P.PAS", "Error 5000: Identifier not found \"x\"."}},
      {"an empty source line under a message of two rows",
       {"banner", wideMessage, "mm.", "", "^"},
       5,
       2,
       false,
       {1, 9, "P.PAS", wideMessage.substr(10, 69)}},
      {"an error on an empty source line",
       {"banner", "P.PAS(9): Error 10: Unexpected end of file.", "", "^"},
       4,
       2,
       false,
       {1, 9, "P.PAS", "Error 10: Unexpected end of file."}},
      {"a clean compile leaves the cursor in column 1",
       {"banner", "7 lines, 0.1 seconds.", ""},
       3,
       1,
       false,
       {}},
      {"a caret with no error line above it", {"banner", "text", "   ^"}, 3, 5, false, {}},
      {"the message is cut at column 79",
       {"banner", longMessage, "x", "^"},
       4,
       2,
       false,
       {1, 3, "P.PAS", longMessage.substr(10, 69)}},
      {"a line number that is no number",
       {"banner", "P.PAS(x1): Error 1: bad.", "x", "^"},
       4,
       2,
       false,
       {1, 0, "P.PAS", "Error 1: bad."}},
      {"the target line with Find error on",
       {"banner", "P.PAS(5): Target address found.", "  a[i] := 1;", "  ^"},
       4,
       4,
       true,
       {3, 5, "P.PAS", "Target address found."}},
      {"the target line is no error with Find error off",
       {"banner", "P.PAS(5): Target address found.", "  a[i] := 1;", "  ^"},
       4,
       4,
       false,
       {}},
      {"an error row without a caret, with Find error on",
       {"banner", "Error 0: Target address not found", ""},
       3,
       1,
       true,
       {1, 1, "C:\\CUR.PAS", "Error 0: Target address not found"}},
  };
  for (const ScreenCase& c : cases) {
    // A new screen for each case, so that rows of the last one cannot be read as an error.
    VideoMemory video;
    for (size_t i = 0; i < c.rows.size(); ++i)
      video.WriteString(static_cast<int>(i) + 1, 1, c.rows[i], 0x07);
    video.SetCursor(c.cursorRow, c.cursorCol);
    // The name passed in comes back in the case whose error row names no file; where the row has a
    // name, that one is expected.
    ErrorPosition e = FindCompilerError(video, c.findRuntimeError, "C:\\CUR.PAS");
    EXPECT_EQ(e.column, c.expected.column) << c.what;
    EXPECT_EQ(e.line, c.expected.line) << c.what;
    EXPECT_EQ(e.file, c.expected.file) << c.what;
    EXPECT_EQ(e.message, c.expected.message) << c.what;
  }
}

TEST(ErrorTextPosition, CountsLinesByTheirEnds) {
  const std::string text = "ab\r\ncdef\r\n\r\nxyz";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const uint16_t length = static_cast<uint16_t>(text.size());
  struct Case {
    uint16_t line;
    uint8_t column;
    uint16_t expected;
  } cases[] = {
      {1, 1, 0},       {1, 2, 1},  {2, 1, 4},
      {2, 4, 7},       {4, 2, 13}, {9, 1, length},  // a line past the end: the end of the text
      {4, 50, length},                              // a column past the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorTextPosition(bytes, length, c.line, c.column), c.expected)
        << "line " << c.line << " column " << int(c.column);
  }
}

}  // namespace
}  // namespace korvan
