// The labels of the 21 colour items, as the colour editor and its menu show them. The
// defaults and putting them into effect are the configuration's (config/default_colors.h).
#pragma once

#include "config/default_colors.h"
#include "config/settings.h"

namespace korvan {

inline constexpr int kColorItems = 21;

// Pre: item is 1 to 21.
const char* ColorItemLabel(ColorItem item);

}  // namespace korvan
