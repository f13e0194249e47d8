// Line input, the prompt box and number entry.
#include "ui/line_input.h"

#include <algorithm>
#include <charconv>

#include "platform/string_helpers.h"
#include "ui/key_waits.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Runs one-line text and number entry on the emulated screen. LineInput draws the prompt and hands
// the field to EditLine; PromptBox and NumberBox save the cells, draw a frame, run the input and
// put the cells back. NumberInput repeats LineInput until ParseNumber and the limits accept the
// text or the user cancels. They share ui.lineOptions, so temporary changes to it are undone
// before returning, or by KeepCase's destructor.
int Len(std::string_view s) {
  return static_cast<int>(s.size());
}

// Saves a rectangle for a box, reporting on the status line when the heap has no room; the box
// is drawn either way.
SavedRect SaveUnderBox(Ui& ui, int top, int left, int bottom, int right) {
  VideoMemory& video = ui.machine.video;
  // SaveRect needs a rectangle that lies on the screen, so the bottom and right edges are clipped
  // first.
  SavedRect saved = video.SaveRect(ui.machine.heap, top, left, std::min(bottom, video.Rows()),
                                   std::min(right, VideoMemory::kColumns));
  if (saved.Empty()) ReportStatusLowMemory(ui);
  return saved;
}

bool ParseNumber(const std::string& text, int32_t& number) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus sign but no plus, so a leading plus is skipped here.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, number);
  // Requiring `end == last` refuses trailing characters, as in "12x"; empty text and numbers too
  // large for 32 bits fail as well.
  return error == std::errc() && end == last && first != last;
}

}  // namespace

bool LineInput(Ui& ui, std::string_view prompt, int row, int col, int maxLength,
               LineInputColors colors, std::string& text) {
  if (maxLength >= 255) maxLength = 254;
  ui.machine.video.WriteString(row, col, prompt, colors.prompt);
  LineEditField field{row, col + Len(prompt), maxLength, colors.text, colors.control};
  return EditLine(ui.machine.video, ui.machine.keyboard, ui.lineOptions, field, text);
}

KeepCase::KeepCase(Ui& ui) : ui_(ui), was_(ui.lineOptions.upperCase) {
  ui.lineOptions.upperCase = false;
}

KeepCase::~KeepCase() {
  ui_.lineOptions.upperCase = was_;
}

bool PromptBox(Ui& ui, std::string_view prompt, std::string_view title, int row,
               std::string& text) {
  VideoMemory& video = ui.machine.video;
  SavedRect saved = SaveUnderBox(ui, row, 1, row + 2, VideoMemory::kColumns);
  video.DrawFrame(row, 1, row + 2, VideoMemory::kColumns, ui.frameStyle, ui.Color(kMenuBorderColor),
                  title, ui.Color(kMenuTitleColor));
  video.WriteString(row + 1, 2, Repeat(' ', 78), ui.Color(kNormalMenuColor));
  int visible = ui.lineOptions.visibleWidth;
  // Prompt and visible field share the 76 columns from column 3 to 78: a 10-character prompt
  // leaves 66.
  ui.lineOptions.visibleWidth = 76 - Len(prompt);
  uint8_t selected = ui.Color(kSelectedMenuItem);
  bool escaped =
      LineInput(ui, prompt, row + 1, 3, 76, {ui.Color(kHighlightedMenu), selected, selected}, text);
  ui.lineOptions.visibleWidth = visible;
  video.RestoreRect(ui.machine.heap, saved);
  return escaped;
}

bool NumberInput(Ui& ui, std::string_view prompt, int row, int col, int width, uint8_t promptAttr,
                 uint8_t textAttr, int32_t lower, int32_t upper, int32_t& value) {
  LineEditOptions& options = ui.lineOptions;
  bool trim = options.trim, showControl = options.showControl;
  options.trim = options.showControl = true;
  VideoMemory& video = ui.machine.video;
  bool escaped = false;
  for (;;) {
    // Built anew from `value` on each pass, so a refused entry gives way to the last accepted
    // number.
    std::string text = std::to_string(value);
    escaped = LineInput(ui, prompt, row, col, width, {promptAttr, textAttr, textAttr}, text);
    if (escaped) {
      video.WriteString(row, col + Len(prompt), PadRight(std::to_string(value), width), textAttr);
      break;
    }
    int32_t number = 0;
    bool valid =
        ParseNumber(text, number) && (lower == upper || (number >= lower && number <= upper));
    if (valid) {
      value = number;
      break;
    }
    // The message is 32 characters long and must fit over prompt, field and one spare column. An
    // 18-character prompt with width 5 gives 24, so it only beeps.
    int span = Len(prompt) + width + 1;
    if (span <= 32) {
      Beep(ui);
    } else {
      video.WriteString(row, col, PadRight("Invalid number. Press any key...", span), promptAttr);
      WaitForKey(ui);
    }
  }
  options.trim = trim;
  options.showControl = showControl;
  return escaped;
}

void NumberBox(Ui& ui, std::string_view prompt, std::string_view title, int row, int col, int width,
               int32_t lower, int32_t upper, int32_t& value) {
  VideoMemory& video = ui.machine.video;
  // With col 10, width 5 and an 8-character prompt, the prompt takes columns 12 to 19, the field
  // 20 to 24, a spare column 25 and the frame 26.
  int right = col + width + Len(prompt) + 3;
  SavedRect saved = SaveUnderBox(ui, row, col, row + 2, right);
  video.DrawFrame(row, col, row + 2, right, ui.frameStyle, ui.Color(kMenuBorderColor), title,
                  ui.Color(kMenuTitleColor));
  video.WriteString(row + 1, col + 1, Repeat(' ', right - col - 1), ui.Color(kNormalMenuColor));
  ui.numberBoxEscaped = NumberInput(ui, prompt, row + 1, col + 2, width, ui.Color(kHighlightedMenu),
                                    ui.Color(kSelectedMenuItem), lower, upper, value);
  video.RestoreRect(ui.machine.heap, saved);
}

}  // namespace korvan
