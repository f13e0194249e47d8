// What the ASCII table and the key-code tables share: their place on the screen and the frame
// lines of their double-lined tables with single-lined columns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvan {

class VideoMemory;

inline constexpr int kReferenceColumn = 48;  // left column of the reference screens

// `left`, the columns of `widths` in `horizontal` characters with `joint` between them, `right`.
std::string RuleLine(char left, char horizontal, char joint, char right,
                     std::initializer_list<int> widths);

// Line i of `lines` on row i + 2 (the first on row 3) from column 48, in `attr`.
void DrawReferenceLines(VideoMemory& video, const std::vector<std::string>& lines, uint8_t attr);

}  // namespace korvan
