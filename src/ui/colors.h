// The 21 colour items with their labels and their monochrome and colour defaults, the window
// text colours in the window records, and putting the default colours into effect.
#pragma once

#include <array>
#include <cstdint>

#include "config/settings.h"

namespace korvan {

struct ColorItemInfo {
  const char* label;
  uint8_t monochrome;
  uint8_t color;
};

inline constexpr int kColorItems = 21;
inline constexpr int kWindowCount = 21;
inline constexpr int kWindowTypeCount = 10;

// Items 1 to 21 at indexes 0 to 20.
const std::array<ColorItemInfo, kColorItems>& ColorItemTable();

// The four text colours (items 1 to 4) of a window (1 to 21) or a window type (1 to 10).
uint8_t WindowTextColor(const Settings& settings, int window, ColorItem item);
void SetWindowTextColor(Settings& settings, int window, ColorItem item, uint8_t attr);
uint8_t WindowTypeTextColor(const Settings& settings, int type, ColorItem item);
void SetWindowTypeTextColor(Settings& settings, int type, ColorItem item, uint8_t attr);

// The default column that ColorMonitor selects into items 5 to 21, the text colours of all 21
// windows and those of the ten window types.
void ApplyDefaultColors(Settings& settings);

}  // namespace korvan
