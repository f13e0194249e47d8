// Pages of the ASCII table.
#include "help/ascii_table.h"

#include <cstdio>

#include "platform/video_memory.h"

namespace korvan {
namespace {

constexpr char kDoubleVertical = '\xBA';
constexpr char kSingleVertical = '\xB3';

// A frame line: `left`, then each field of horizontal characters separated by `joint`, `right`.
std::string RuleLine(char left, char horizontal, char joint, char right, bool withCtrl) {
  const int widths[] = {3, 3, 8, 4, 3};
  std::string line(1, left);
  bool first = true;
  for (int i = 0; i < 5; ++i) {
    if (i == 3 && !withCtrl) continue;
    if (!first) line += joint;
    line.append(widths[i], horizontal);
    first = false;
  }
  return line + right;
}

std::string CodeLine(int n, bool withCtrl) {
  char number[16];
  std::string line(1, kDoubleVertical);
  std::snprintf(number, sizeof number, "%3d", n);
  line += number;
  line += kSingleVertical;
  std::snprintf(number, sizeof number, " %02X", n);
  line += number;
  line += kSingleVertical;
  for (int bit = 7; bit >= 0; --bit) line += ((n >> bit) & 1) ? '1' : '0';
  line += kSingleVertical;
  if (withCtrl) {
    line += " ^";
    line += static_cast<char>(n + 64);
    line += ' ';
    line += kSingleVertical;
  }
  line += ' ';
  line += static_cast<char>(n);
  line += ' ';
  line += kDoubleVertical;
  return line;
}

}  // namespace

std::vector<std::string> AsciiPageLines(int page) {
  const bool withCtrl = page < 2;
  std::vector<std::string> lines;
  lines.push_back(RuleLine('\xC9', '\xCD', '\xD1', '\xBB', withCtrl));
  std::string heading =
      "\xBA"
      "Dec\xB3Hex\xB3 Binary \xB3";
  if (withCtrl) heading += "Ctrl\xB3";
  lines.push_back(heading + "ASC\xBA");
  lines.push_back(RuleLine('\xC7', '\xC4', '\xC5', '\xB6', withCtrl));
  for (int n = 16 * page; n < 16 * page + 16; ++n) lines.push_back(CodeLine(n, withCtrl));
  lines.push_back(RuleLine('\xC8', '\xCD', '\xCF', '\xBC', withCtrl));
  return lines;
}

void DrawReferenceLines(VideoMemory& video, const std::vector<std::string>& lines, uint8_t attr) {
  for (size_t i = 0; i < lines.size(); ++i) {
    video.WriteString(static_cast<int>(i) + 3, kReferenceColumn, lines[i], attr);
  }
}

}  // namespace korvan
