#include "platform/key_matcher.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>

namespace korvan {
namespace {

// clang-format off
constexpr std::array<uint8_t, 20> kTable = {
    1, 0x0D, 1,           // Enter
    2, 0x00, 0x47, 2,     // Home
    2, 0x11, 0x0C, 3,     // Ctrl-Q Ctrl-L
    2, 0x11, 0x19, 4,     // Ctrl-Q Ctrl-Y
    0, 0xEE, 0xEE, 0xEE,  // past the end: never read
};
// clang-format on

TEST(KeyMatcher, SingleKeysPairsAndMisses) {
  struct Case {
    std::vector<KeyStroke> keys;
    int command;
    int read;
  };
  const std::vector<Case> cases = {
      {{0x1C0D}, 1, 1},
      {{0x4700}, 2, 1},
      {{0x1011, 0x260C}, 3, 2},
      {{0x1011, 0x266C}, 3, 2},  // a letter after the first key counts as its control key
      {{0x1011, 0x264C}, 3, 2},
      {{0x1011, 0x1519}, 4, 2},
      {{0x1011, 0x1E61}, -1, 2},  // Ctrl-Q A: no such pair
      {{0x1E61}, -1, 1},
      {{0x4800}, -1, 1},
      {{0x260C}, -1, 1},  // the second key alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys[0]);
    std::deque<KeyStroke> rest(c.keys.begin() + 1, c.keys.end());
    KeyMatch m = MatchKeys(kTable, c.keys[0], [&] {
      KeyStroke k = rest.front();
      rest.pop_front();
      return k;
    });
    EXPECT_EQ(m.command, c.command);
    EXPECT_EQ(m.keysRead, c.read);
    EXPECT_EQ(m.last, c.keys.back());
    EXPECT_TRUE(rest.empty());
  }
}

}  // namespace
}  // namespace korvan
