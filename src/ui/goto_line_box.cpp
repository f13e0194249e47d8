// The goto-line box.
#include "ui/goto_line_box.h"

#include "platform/string_helpers.h"
#include "ui/line_input.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"

namespace korvan {

int GotoLineBox(Ui& ui) {
  VideoMemory& video = ui.machine.video;
  SavedRect saved = video.SaveRect(ui.machine.heap, 8, 19, 10, 45);
  if (saved.Empty()) ReportStatusLowMemory(ui);
  video.DrawFrame(8, 19, 10, 44, ui.frameStyle, ui.Color(kMenuBorderColor));
  video.WriteString(9, 20, Repeat(' ', 24), ui.Color(kNormalMenuColor));
  // Five digits, so that every line up to the limit can be typed; the field still ends inside
  // the frame.
  int32_t line = 1;
  bool escaped = NumberInput(ui, "Goto line number: ", 9, 21, 5, ui.Color(kHighlightedMenu),
                             ui.Color(kSelectedMenuItem), 1, 33000, line);
  video.RestoreRect(ui.machine.heap, saved);
  return escaped ? 0 : line;
}

}  // namespace korvan
