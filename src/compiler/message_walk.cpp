// From the message list to the editor, through the error display the first error uses.
#include "compiler/message_walk.h"

#include <algorithm>

#include "compiler/build_messages.h"
#include "compiler/show_compiler_error.h"
#include "frame/program_state.h"
#include "platform/pick_list.h"
#include "platform/string_helpers.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Puts up a single line of text in a message box; the walk uses it when there is nothing to open,
// and messages.current stays as it was.
void Notice(Ui& ui, std::string_view text) {
  MessageBoxLines(ui, 2, {text});
}

// Both ways of choosing a message end here, the step keys and the list. The index must be below
// messages.list.size(), as nothing here checks it.
void ShowMessage(ProgramState& program, size_t index) {
  BuildMessages& messages = program.buildMessages;
  messages.current = index;
  const BuildMessage& m = messages.list[index];
  ErrorPosition& e = program.errorPosition;
  e.file = m.file;
  // Lines and columns count from 1, so a message that gives 0 for either is taken to the first
  // line or column.
  e.line = std::max<uint16_t>(m.line, 1);
  // The error position keeps its column in one byte: column 300 becomes 255, where a bare cast
  // would give 44.
  e.column = static_cast<uint8_t>(std::clamp<uint16_t>(m.column, 1, 255));
  e.message = m.heading;
  // Makes ShowCompilerError find the column with MessageTextPosition instead of ErrorTextPosition,
  // except past column 1 of a UTF-8 file. It clears this flag and the place again after its box.
  e.withinLine = true;
  e.place = BuildMessagePlace(messages, index);
  ShowCompilerError(program);
}

}  // namespace

void StepBuildMessage(ProgramState& program, int direction) {
  BuildMessages& messages = program.buildMessages;
  const size_t count = messages.list.size();
  if (count == 0) {
    Notice(program.ui, "No messages from the last build");
    return;
  }
  // A current index at or past the count means no message has been shown yet, so forward starts at
  // the first and backward at the last.
  size_t next = 0;
  if (direction > 0) {
    next = messages.current >= count ? 0 : messages.current + 1;
  } else {
    next = messages.current >= count ? count - 1 : messages.current - 1;
  }
  // With three messages and the last one current, forward gives 3 and is refused. Backward from 0
  // has no valid index, so it is tested by itself.
  if (next >= count || (direction < 0 && messages.current == 0)) {
    Notice(program.ui, direction > 0 ? "No more messages" : "No earlier messages");
    return;
  }
  ShowMessage(program, next);
}

void ListBuildMessages(ProgramState& program) {
  BuildMessages& messages = program.buildMessages;
  Ui& ui = program.ui;
  const int count = static_cast<int>(messages.list.size());
  if (count == 0) {
    Notice(ui, "No messages from the last build");
    return;
  }
  PickListLayout layout;
  layout.top = 3;
  layout.left = 1;
  layout.right = 80;
  // One row for each message and two for the frame: five messages fill rows 3 to 9. A longer list
  // stops one row above the bottom of the screen.
  layout.bottom = std::min(ui.screenRows - 1, layout.top + count + 1);
  layout.style = ui.frameStyle;
  layout.title = " Messages of the last build ";
  PickListColors colors;
  colors.normal = ui.Color(kNormalMenuColor);
  colors.frame = ui.Color(kMenuBorderColor);
  colors.title = ui.Color(kMenuTitleColor);
  colors.selected = ui.Color(kSelectedMenuItem);
  auto item = [&messages](int i) {
    const BuildMessage& m = messages.list[static_cast<size_t>(i)];
    std::string place = BuildMessagePlace(messages, static_cast<size_t>(i));
    // Keeps what follows the first double space of the place; a place without one leaves this
    // column blank.
    place =
        place.substr(place.find("  ") == std::string::npos ? place.size() : place.find("  ") + 2);
    // The widths add up to at most 77 characters, within the 78 columns between the frame's sides.
    return " " + PadRight(place.substr(0, 28), 28) + " " + m.heading.substr(0, 47);
  };
  const int initial =
      messages.current < messages.list.size() ? static_cast<int>(messages.current) : 0;
  Machine& machine = ui.machine;
  int chosen = PickFromList(machine.video, machine.keyboard, machine.heap, layout, colors, count,
                            item, initial);
  // Only a result of zero or more is an index into the list; any other opens nothing.
  if (chosen == kPickNoMemory) ReportStatusLowMemory(ui);
  if (chosen >= 0) ShowMessage(program, static_cast<size_t>(chosen));
}

void NoteBuildSummary(ProgramState& program) {
  std::string summary = BuildMessageSummary(program.buildMessages);
  program.statusNote = summary.empty() ? "" : summary + ": Alt-F8 next, Alt-F7 previous";
  // Comes second so that the failure replaces the summary in the note.
  if (program.buildMessageFile.FirstFailureUntold()) {
    program.statusNote = "The build's messages could not be kept: no private temporary directory";
  }
}

}  // namespace korvan
