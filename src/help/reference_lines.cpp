// Frame lines and drawing of the reference screens.
#include "help/reference_lines.h"

#include "platform/string_helpers.h"
#include "platform/video_memory.h"

namespace korvan {

// Joins frame characters and column fillers into border lines, and writes finished lines to the
// screen one below the other; widths {2, 3} give the left corner, two fillers, a joint, three
// fillers and the right corner.
std::string RuleLine(char left, char horizontal, char joint, char right,
                     std::initializer_list<int> widths) {
  std::string line(1, left);
  bool first = true;
  for (int width : widths) {
    if (!first) line += joint;
    line += Repeat(horizontal, width);
    first = false;
  }
  return line + right;
}

void DrawReferenceLines(VideoMemory& video, const std::vector<std::string>& lines, uint8_t attr) {
  for (size_t i = 0; i < lines.size(); ++i) {
    video.WriteString(static_cast<int>(i) + 3, kReferenceColumn, lines[i], attr);
  }
}

}  // namespace korvan
