// Line input and number entry: the one-line editor with a prompt, in a framed prompt box, and
// numbers checked against limits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

struct Ui;

struct LineInputColors {
  uint8_t prompt, text, control;
};

// The prompt at (row, col), the field right after it; a maximum of 255 counts as 254. Edits
// `text` with the program-wide options; true when the user cancelled (text is then the offered
// text).
bool LineInput(Ui& ui, std::string_view prompt, int row, int col, int maxLength,
               LineInputColors colors, std::string& text);

// While it lives, typed letters keep their case (search texts, shell commands, a program's
// arguments); the program-wide option comes back after.
class KeepCase {
 public:
  explicit KeepCase(Ui& ui);
  ~KeepCase();
  KeepCase(const KeepCase&) = delete;
  KeepCase& operator=(const KeepCase&) = delete;

 private:
  Ui& ui_;
  bool was_;
};

// A framed box across the screen on rows row to row + 2 with the title in its top border.
bool PromptBox(Ui& ui, std::string_view prompt, std::string_view title, int row, std::string& text);

// Edits `value` as a decimal number of at most `width` digits until it is a number within the
// limits (any number when they are equal) or the user cancels (true; the value stays).
bool NumberInput(Ui& ui, std::string_view prompt, int row, int col, int width, uint8_t promptAttr,
                 uint8_t textAttr, int32_t lower, int32_t upper, int32_t& value);

// NumberInput in a framed box; the escaped flag goes to ui.numberBoxEscaped.
void NumberBox(Ui& ui, std::string_view prompt, std::string_view title, int row, int col, int width,
               int32_t lower, int32_t upper, int32_t& value);

}  // namespace korvan
