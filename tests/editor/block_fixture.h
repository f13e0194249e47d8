// The editor fixture with texts that mark the block too: "[" its begin, "]" its end, "^" the
// cursor.
#pragma once

#include <string>
#include <string_view>

#include "editor_fixture.h"

namespace korvan {

class BlockTest : public EditorTest {
 public:
  explicit BlockTest(uint8_t bottom = 24, uint8_t right = 79) : EditorTest(bottom, right) {}

  // The text with "[", "]" and "^" taken out and set as the block bounds and the cursor.
  void SetMarked(std::string_view marked) {
    std::string text;
    uint16_t begin = 0, end = 0, cursor = 0;
    for (char c : marked) {
      auto at = static_cast<uint16_t>(text.size());
      if (c == '[') {
        begin = at;
      } else if (c == ']') {
        end = at;
      } else if (c == '^') {
        cursor = at;
      } else {
        text += c;
      }
    }
    SetText(text);
    cb.BlockBeginOffset = begin;
    cb.BlockEndOffset = end;
    cb.CursorOffset = cursor;
  }

  std::string Marked() const {
    std::string text(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
    std::string out;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == cb.BlockBeginOffset) out += '[';
      if (i == cb.BlockEndOffset) out += ']';
      if (i == cb.CursorOffset) out += '^';
      if (i < text.size()) out += text[i];
    }
    return out;
  }
};

}  // namespace korvan
