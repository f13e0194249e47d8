// Turning the bytes of a configuration file into the Settings image, field by field, so that
// no damaged file can put a value into the image that the program cannot use.
#pragma once

#include <cstdint>
#include <span>

#include "config/settings.h"

namespace korvan {

struct ImageReadResult {
  bool accepted = false;  // false: shorter than one image; the settings are untouched
  int repairs = 0;        // fields that held an unusable value and got their default
};

// The first 4161 bytes become the image (a longer file's tail is ignored). Every field is
// checked; a value out of its range is replaced by the field's default for the display
// (colour or not by the file's colour-monitor setting when that is usable, else by
// `colorDisplay`). After reading, CurrentWindow is 1, PendingAction 0 and WindowsToReopen at
// most 21, as start-up needs them.
ImageReadResult ReadImage(std::span<const uint8_t> bytes, bool colorDisplay,
                          bool largeRowsAvailable, Settings& settings);

}  // namespace korvan
