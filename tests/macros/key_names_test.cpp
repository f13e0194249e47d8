// Keystroke names: the bracketed names of extended keys and control characters, plain
// characters as themselves, and the widths the layout uses.
#include "macros/key_names.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

// The low byte decides first: 1E01 and 1E61 share a high byte but give "<^A>" and "a". With a low
// byte of 0 the high byte picks the name, as in 3B00 for "<F1>", and 48E0 is named like an
// extended key too. Only keystrokes shown as their own character are not special.
TEST(KeyName, NamesEveryKindOfKeystroke) {
  struct Case {
    KeyStroke key;
    const char* text;
    bool special;
  } cases[] = {
      {0x1E01, "<^A>", true},      {0x0C1F, "<^_>", true},      {0x3B00, "<F1>", true},
      {0xC800, "<?>", true},       {0x0E08, "<BkSp>", true},    {0x0F09, "<Tab>", true},
      {0x1C0D, "<Enter>", true},   {0x011B, "<Esc>", true},     {0x0E7F, "<^BkSp>", true},
      {0x00FF, "<#255>", true},    {0x1E61, "a", false},        {0x48E0, "<Up>", true},
      {0x7100, "<AltF10>", true},  {0x0000, "<^Break>", true},  {0xA500, "<AltTab>", true},
      {0x9B00, "<AltLeft>", true}, {0x3300, "<Alt,>", true},    {0x2700, "<Alt;>", true},
      {0x8100, "<Alt0>", true},    {0x9700, "<AltHome>", true}, {0xA400, "<?>", true},
      {0x3920, " ", false},        {0x0081, "\x81", false},
  };
  for (const Case& c : cases) {
    KeyNameText name = KeyName(c.key);
    EXPECT_EQ(name.text, c.text) << std::hex << c.key;
    EXPECT_EQ(name.special, c.special) << std::hex << c.key;
  }
}

TEST(KeyName, WidthIsTheLengthOfTheName) {
  // The counter is wider than a keystroke because a 16-bit one would wrap from FFFFh to 0 and
  // never end the loop. ASSERT stops at the first mismatch instead of reporting thousands.
  for (uint32_t key = 0; key <= 0xFFFF; ++key) {
    auto k = static_cast<KeyStroke>(key);
    ASSERT_EQ(KeyNameWidth(k), static_cast<int>(KeyName(k).text.size())) << std::hex << key;
  }
}

}  // namespace
}  // namespace korvan
