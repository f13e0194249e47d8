// The mode word the host raises for one engine run, so that the engine's block commands act on
// a block it queued them for, and the marker that puts it back after that run.
#pragma once

#include <cstdint>

#include "editor/control_block.h"

namespace korvan {

inline constexpr uint16_t kNormalModeWord = kInsertMode | kAutoIndentMode;
inline constexpr uint16_t kRaisedModeWord = kNormalModeWord | kBlockShownMode;

// The window whose mode word was raised, and whether the run it was raised for is still to
// come.
struct ModeWordPassMarker {
  uint8_t window = 0;
  bool pass = false;
};

}  // namespace korvan
