// Default colours by colour item, monochrome and colour columns.
#include "config/default_colors.h"

#include <array>

namespace korvan {
namespace {

struct DefaultPair {
  uint8_t monochrome, color;
};

// Items 1 to 21 in order.
constexpr std::array<DefaultPair, 21> kDefaults{{
    {7, 23},     // Normal text color
    {15, 49},    // Highlighted text
    {112, 97},   // Marked text block
    {112, 49},   // Text error message
    {7, 7},      // Normal background
    {112, 117},  // Status line color
    {7, 54},     // Normal menu color
    {15, 61},    // Highlighted menu
    {112, 99},   // Selected menu item
    {15, 54},    // Menu border color
    {112, 52},   // Menu title color
    {112, 90},   // Normal message color
    {9, 81},     // Highlighted message
    {15, 37},    // Selected message item
    {112, 90},   // Message border color
    {112, 84},   // Message title color
    {7, 33},     // Normal help color
    {15, 45},    // Highlighted help
    {112, 18},   // Selected help item
    {15, 33},    // Help border color
    {112, 36},   // Help title color
}};

}  // namespace

uint8_t DefaultColor(ColorItem item, bool colorMonitor) {
  const DefaultPair& pair = kDefaults[item - 1];
  return colorMonitor ? pair.color : pair.monochrome;
}

void ApplyDefaultColors(Settings& settings) {
  bool color = settings.Flag(settings_offset::kColorMonitor);
  for (int item = kNormalBackground; item <= kHelpTitleColor; ++item) {
    settings.SetColor(static_cast<ColorItem>(item),
                      DefaultColor(static_cast<ColorItem>(item), color));
  }
  for (int which = kNormalText; which <= kErrorText; ++which) {
    uint8_t attr = DefaultColor(static_cast<ColorItem>(kNormalTextColor + which), color);
    for (int n = 1; n <= kWindowCount; ++n) settings.Window(n).SetTextColor(which, attr);
    for (int n = 1; n <= kWindowTypeCount; ++n)
      settings.WindowTypeRecord(n).SetTextColor(which, attr);
  }
}

}  // namespace korvan
