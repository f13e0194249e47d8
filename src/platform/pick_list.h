// The pick list: items in columns inside a frame, one of them highlighted, moved with the arrow
// keys, PgUp/PgDn and Home/End, chosen with Enter. Directory lists and the macro lists use it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/video_memory.h"

namespace korvan {

class HeapArena;
class KeyboardService;

struct PickListLayout {
  int top = 1, left = 1, bottom = 25, right = 80;  // the frame
  int columns = 1;
  FrameStyle style = FrameStyle::kSingle;
  std::string title;
};

struct PickListColors {
  uint8_t normal = 0x07, frame = 0x07, title = 0x07, selected = 0x70;
};

inline constexpr int kPickEscaped = -1;
inline constexpr int kPickNoMemory = -2;

// Shows `count` items (item(i) gives the text of item i, from 0) in row order across the
// columns, scrolling by rows, with `initial` highlighted first. Returns the index chosen with
// Enter, kPickEscaped for Esc, or kPickNoMemory when the screen under the list could not be
// saved. The screen and the cursor are put back at the end.
int PickFromList(VideoMemory& video, KeyboardService& keyboard, HeapArena& heap,
                 const PickListLayout& layout, const PickListColors& colors, int count,
                 const std::function<std::string(int)>& item, int initial = 0);

}  // namespace korvan
