// Which colours the terminal gets, from what its environment says, and the 256-colour palette's
// nearest colours for the 16 PC colours.
#include <gtest/gtest.h>

#include "platform/palette256.h"
#include "platform/terminal_host.h"

namespace korvan {
namespace {

TEST(TerminalColors, TheEnvironmentChoosesTheColourMode) {
  struct Case {
    const char* colorterm;
    const char* term;
    ColorMode mode;
  };
  const Case cases[] = {
      {"truecolor", "xterm-256color", ColorMode::kTrueColor},
      {"24bit", "xterm", ColorMode::kTrueColor},
      {nullptr, "xterm-256color", ColorMode::kPalette256},
      {"", "tmux-256color", ColorMode::kPalette256},
      {nullptr, "rxvt-unicode-256color", ColorMode::kPalette256},
      {nullptr, "xterm", ColorMode::kAnsi16},
      {nullptr, "linux", ColorMode::kAnsi16},
      {nullptr, nullptr, ColorMode::kAnsi16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalSettingsFor(c.colorterm, nullptr, c.term).colors, c.mode)
        << (c.colorterm ? c.colorterm : "-") << " " << (c.term ? c.term : "-");
  }
}

TEST(TerminalColors, EachPcColourHasItsNearestPaletteColour) {
  // The palette entries nearest the CGA colours, worked out by hand from the cube levels and the
  // grey ramp (dark grey 85 is grey 88, not cube 95; light grey 170 is grey 168).
  const uint8_t expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                240, 63, 83, 87, 203, 207, 227, 231};
  for (uint8_t color = 0; color < 16; ++color) {
    EXPECT_EQ(Palette256OfPcColor(color), expected[color]) << int(color);
  }
}

}  // namespace
}  // namespace korvan
