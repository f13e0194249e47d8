// Line-end conversions between the engine's CR LF text and LF-only host files.
#include "editor/line_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace korvan {
namespace {

// The span refers to the caller's bytes and copies nothing, so the text must outlive it.
std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// It takes at least one LF, and a single CR LF is enough to rule the kind out.
TEST(LineEnds, KindOfAFile) {
  EXPECT_TRUE(IsLfOnlyText(Bytes("a\nb\n")));
  EXPECT_TRUE(IsLfOnlyText(Bytes("\n")));
  EXPECT_FALSE(IsLfOnlyText(Bytes("a\r\nb\n")));
  EXPECT_FALSE(IsLfOnlyText(Bytes("no line end")));
  EXPECT_FALSE(IsLfOnlyText(Bytes("")));
  EXPECT_FALSE(IsLfOnlyText(Bytes("a\rb")));
}

TEST(LineEnds, LoneLfsBecomeCrLfInPlace) {
  struct Case {
    std::string_view in;
    std::string_view out;
  } const cases[] = {
      {"a\nb\n", "a\r\nb\r\n"}, {"\n\n", "\r\n\r\n"}, {"a\r\nb\nc", "a\r\nb\r\nc"},
      {"plain", "plain"},       {"\r\n", "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.in));
    std::string area(c.in);
    // Counted first because the expansion works in place and needs the room beforehand: "a\nb\n"
    // has 4 bytes and 2 lone LFs, so 6.
    size_t lone = CountLoneLfs(Bytes(area));
    EXPECT_EQ(c.in.size() + lone, c.out.size());
    // The # bytes would show up in the comparison if the expansion left part of the new room
    // unwritten.
    area.resize(c.in.size() + lone, '#');
    ExpandLoneLfs(reinterpret_cast<uint8_t*>(area.data()), c.in.size());
    EXPECT_EQ(area, c.out);
  }
}

TEST(LineEnds, CrLfBackToLf) {
  // A CR at the very end counts as a line end even without its LF, while one inside a line stays.
  struct Case {
    std::string_view in;
    std::string_view out;
  } const cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\r\nb\r", "a\nb\n"},
      {"a\rb", "a\rb"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.in));
    std::vector<uint8_t> out = ToLfOnly(Bytes(c.in));
    EXPECT_EQ(std::string(out.begin(), out.end()), c.out);
  }
}

}  // namespace
}  // namespace korvan
