/*
 * Pins down the text helpers at their edges: negative and zero widths, text longer than its field,
 * and numbers with more digits than asked for.
 */
#include "platform/string_helpers.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(StringHelpers, PaddingCentringAndTrimming) {
  EXPECT_EQ(Repeat('-', 3), "---");
  EXPECT_EQ(Repeat('-', -1), "");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  // Padding leaves text that is too long whole, whereas Centre below cuts it to the width.
  EXPECT_EQ(PadRight("abcdef", 4), "abcdef");
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(Centre("ab", 5), " ab  ");  // the odd blank on the right
  EXPECT_EQ(Centre("abcdef", 4), "abcd");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

TEST(StringHelpers, AbbreviateMarksTheCutAndKeepsAShortExtensionOrDirectoryMark) {
  struct Case {
    const char* text;
    int width;
    // The mark and the kept ending count towards the width: 13 less "~" and ".PAS" leaves 8
    // characters, "LONGERNA". An ending that is too long, as in NAME.LONGEXTENSION, or that does
    // not fit, as in width 2, is cut like other text.
    const char* expected;
  } cases[] = {
      {"PROG.PAS", 13, "PROG.PAS"},
      {"LONGERNAME12.PAS", 13, "LONGERNA~.PAS"},
      {"SOURCES_OF_THE_PROJECT\\", 13, "SOURCES_OF_~\\"},
      {"OLDER.VERSIONS\\", 13, "OLDER.VERSI~\\"},
      {"LONGPROJECT.OLD\\", 13, "LONGPRO~.OLD\\"},
      {"NAME.LONGEXTENSION", 13, "NAME.LONGEXT~"},
      {"MACRO NAME WITHOUT DOT", 10, "MACRO NAM~"},
      {"AB.PAS", 2, "A~"},
      {"AB.PAS", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Abbreviate(c.text, c.width), c.expected) << c.text << " in " << c.width;
  }
}

TEST(StringHelpers, CaseAndNumberForms) {
  EXPECT_EQ(UpperCase("prog.pas \x84"), "PROG.PAS \x84");  // letters beyond ASCII stay
  EXPECT_EQ(HexForm(0x3B0A, 4), "3B0A");
  EXPECT_EQ(HexForm(0xF, 2), "0F");
  // The width is exact: short numbers get leading zeros, and long ones keep only their lowest
  // digits.
  EXPECT_EQ(HexForm(0x12345, 4), "2345");
  EXPECT_EQ(BinaryForm(5, 8), "00000101");
  EXPECT_EQ(BinaryForm(0xFF, 4), "1111");
}

}  // namespace
}  // namespace korvan
