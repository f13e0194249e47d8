// Every byte value of a file survives loading, walking the cursor over it, editing and saving:
// no byte doubles as a TAB filler, a line end or an end of text.
#include <gtest/gtest.h>

#include <string>

#include "editor/engine_files.h"
#include "editor_fixture.h"

namespace korvan {
namespace {

using namespace std::string_literals;

// Every byte value but LF and CR, in order, in lines of 32 joined by `lineEnd`.
std::string AllBytesInLines(const std::string& lineEnd) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != '\n' && b != '\r') bytes += static_cast<char>(b);
  }
  std::string file;
  for (size_t at = 0; at < bytes.size(); at += 32) {
    if (at > 0) file += lineEnd;
    file += bytes.substr(at, 32);
  }
  return file;
}

std::string AllBytesInOrder() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

struct BytesCase {
  const char* name;
  std::string file;
  const char* lineEnd;  // how the file's first line ends, for the edit after it
};

// Walks every line: to its end, back two words, four cells right, down; then up and down a page.
std::string WalkEveryLine() {
  std::string keys = std::string(40, '\x04') + "\x11\x13";
  for (int line = 0; line < 12; ++line) keys += "\x11\x04\x01\x01\x04\x04\x04\x04\x18";
  return keys + "\x12\x03\x11\x12";
}

class TextBytes : public EditorTest {
 public:
  std::string Body() const {
    return std::string(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
  }
};

TEST_F(TextBytes, EveryByteValueSurvivesWalkingEditingAndSaving) {
  const BytesCase cases[] = {
      {"CR LF lines holding every other byte", AllBytesInLines("\r\n"), "\r\n"},
      {"the 256 values in order: a lone CR, a lone LF", AllBytesInOrder(), "\n"},
      {"NULs beside TABs", "\0\t\0\t\t\0x\0\r\n\0\0\0\r\n\t\0\r\n\0"s, "\r\n"},
      {"NULs and TABs with an end mark", "a\0\tb\r\n\0\r\n\x1A"s, "\r\n"},
  };
  for (const BytesCase& c : cases) {
    drive.Write("bytes.pas", c.file);
    ASSERT_EQ(EngineLoad(engine, cb, "bytes"), 0) << c.name;
    EngineReset(cb);
    const std::string loaded = Body();
    EXPECT_EQ(Edit(WalkEveryLine()), kExitDone) << c.name;
    EXPECT_EQ(Body(), loaded) << c.name;
    EXPECT_EQ(cb.ModifiedFlag, 0) << c.name;
    ASSERT_EQ(EngineSave(engine, cb, false), 0) << c.name;
    EXPECT_EQ(drive.Read("bytes.pas"), c.file) << c.name;

    // An edit of the second line changes that line alone.
    cb.CursorOffset = 0;
    Edit("\x18\x11\x13Z" + WalkEveryLine());
    EXPECT_EQ(cb.ModifiedFlag, 1) << c.name;
    ASSERT_EQ(EngineSave(engine, cb, false), 0) << c.name;
    std::string edited = c.file;
    edited.insert(edited.find(c.lineEnd) + std::string(c.lineEnd).size(), "Z");
    EXPECT_EQ(drive.Read("bytes.pas"), edited) << c.name;
  }
}

// Lone CRs and LFs come from a file whose line ends they are not, or are typed with Ctrl-P; only
// CR LF ends a line, for the cursor, the window rows and the line numbers alike.
TEST_F(TextBytes, LoneCrAndLfAreCharactersOfTheirLine) {
  struct {
    const char* name;
    std::string before;  // "^" marks the cursor
    std::string keys;
    std::string after;
    const char* status;  // the line and column the status row shows at the end
  } cases[] = {
      {"a lone LF first, walked down and back", "\n\r\ry\r\n^", "\x05\x18\x18\x05\x05",
       "^\n\r\ry\r\n", "Line 1    Col 1 "},
      {"line down passes a lone LF", "^a\nb\r\ncd", "\x18\x11\x04", "a\nb\r\ncd^",
       "Line 2    Col 3 "},
      {"a typed LF stays in its line", "ab^cd\r\nef", "\x10\x0a\x18\x11\x13Z", "ab\ncd\r\nZ^ef",
       "Line 2    Col 2 "},
      {"a typed CR stays in its line", "ab^cd\r\nef", "\x10\x0d\x11\x04\x14", "ab\rcd^ef",
       "Line 1    Col 6 "},
      {"overtype over lone ones", "\n\r\ry\r\n^", "\x16\x05xyz\x14\x18\x08", "xyz\r\n^",
       "Line 2    Col 3 "},
  };
  for (const auto& c : cases) {
    cb.ModeFlags = kInsertMode | kAutoIndentMode;
    SetText(c.before);
    EXPECT_EQ(Edit(c.keys), kExitDone) << c.name;
    std::string text = Body();
    text.insert(cb.CursorOffset, "^");
    EXPECT_EQ(text, c.after) << c.name;
    EXPECT_EQ(Row(1).substr(6, 16), c.status) << c.name;
  }
}

}  // namespace
}  // namespace korvan
