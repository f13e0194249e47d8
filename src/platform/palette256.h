// The nearest colour of the 256-colour palette of xterm-like terminals (its 6x6x6 cube and grey
// ramp; the first 16 entries are the user's own theme and are never chosen).
#pragma once

#include <cstdint>

#include "platform/pc_colors.h"

namespace korvan {

// The palette index from 16 to 255 whose colour is nearest `c` (squared RGB distance).
uint8_t NearestPalette256(Rgb c) noexcept;
// NearestPalette256 of PC colour 0 to 15, worked out once.
uint8_t Palette256OfPcColor(uint8_t color) noexcept;

}  // namespace korvan
