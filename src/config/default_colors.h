// The default colour set for colour and monochrome displays, and putting it into effect.
#pragma once

#include <cstdint>

#include "config/settings.h"

namespace korvan {

// Pre: item is 1 to 21.
uint8_t DefaultColor(ColorItem item, bool colorMonitor);

// Copies the column chosen by the colour-monitor setting into colour items 5 to 21, the text
// colours of all 21 windows and the ten WindowType records.
void ApplyDefaultColors(Settings& settings);

}  // namespace korvan
