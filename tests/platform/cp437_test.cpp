#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
  for (int code = 1; code < 256; ++code) {
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);  // the blank of code 0 reads back as a space
}

TEST(Cp437, Utf8BothWays) {
  EXPECT_EQ(Cp437ToUtf8("\x01\xC9\xCD\x7F\xE1"), "☺╔═⌂ß");
  EXPECT_EQ(Utf8ToCp437("╚é€x"), "\xC8\x82?x");
  EXPECT_EQ(Utf8ToCp437("\xE2\x95"), "??");  // cut off
}

}  // namespace
}  // namespace korvan
