#include "platform/string_helpers.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(StringHelpers, PaddingCentringAndTrimming) {
  EXPECT_EQ(Repeat('-', 3), "---");
  EXPECT_EQ(Repeat('-', -1), "");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcdef");
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(Centre("ab", 5), " ab  ");  // the odd blank on the right
  EXPECT_EQ(Centre("abcdef", 4), "abcd");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

TEST(StringHelpers, CaseAndNumberForms) {
  EXPECT_EQ(UpperCase("prog.pas \x84"), "PROG.PAS \x84");  // letters beyond ASCII stay
  EXPECT_EQ(HexForm(0x3B0A, 4), "3B0A");
  EXPECT_EQ(HexForm(0xF, 2), "0F");
  EXPECT_EQ(HexForm(0x12345, 4), "2345");
  EXPECT_EQ(BinaryForm(5, 8), "00000101");
  EXPECT_EQ(BinaryForm(0xFF, 4), "1111");
}

}  // namespace
}  // namespace korvan
