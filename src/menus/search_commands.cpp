// The Search menu's commands and their editor keys: find and replace through the dialogs and
// the engine's queued commands, goto line, and the ten place markers.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "editor/control_block.h"
#include "editor/engine_interface.h"
#include "frame/program_state.h"
#include "menus/command_actions.h"
#include "menus/queued_keys.h"
#include "ui/goto_line_box.h"
#include "ui/line_input.h"
#include "ui/status_line.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// The offsets count from TextRef and the end is exclusive: begin 10 and end 14 give the four
// characters 10 to 13. Equal or reversed offsets mean no block, and testing for that first keeps
// the length below from going negative. The view points into the editor's own text, so it must be
// used before that text moves or changes.
std::optional<std::string_view> MarkedBlock(const ControlBlock& cb) {
  if (cb.BlockEndOffset <= cb.BlockBeginOffset || cb.TextRef == nullptr) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(cb.TextRef) + cb.BlockBeginOffset,
                          cb.BlockEndOffset - cb.BlockBeginOffset);
}

// The marker number typed in a one-digit box on `row`; nothing when the box was cancelled.
std::optional<int> AskMarker(Ui& ui, std::string_view status, std::string_view label, int row) {
  StatusLineMessage(ui, status, true);
  int32_t marker = 0;
  NumberBox(ui, label, "", row, 19, 1, 0, kPlaceMarkerCount - 1, marker);
  StatusLineMessage(ui, "", false);
  // Cancelling is read from the flag and not from the number, because 0 is both the starting value
  // and a valid marker.
  if (ui.numberBoxEscaped) return std::nullopt;
  return marker;
}

}  // namespace

uint16_t LineStartOffset(const uint8_t* text, uint16_t length, int line) {
  uint16_t offset = 0;
  for (int crossed = 1; crossed < line; ++crossed) {
    // Only CR LF ends a line, as the editor counts lines; a lone CR or LF is a character.
    uint16_t at = offset;
    while (at + 1 < length && !(text[at] == '\r' && text[at + 1] == '\n')) ++at;
    if (at + 1 >= length) return length;
    // The pair found ends at or before `length`, so at + 2 still fits in 16 bits.
    offset = static_cast<uint16_t>(at + 2);
  }
  return offset;
}

// The dialog works on the search state kept in `program`, and the editor's keys are then built
// from that state. A cancelled dialog returns before any keys are queued or the editor is asked
// for.
void SearchCommand(ProgramState& program, SearchRequest request, bool fromMenu) {
  SearchDialogState& search = program.commands.search;
  WindowTable& t = program.windows;
  search.fromMenu = fromMenu;
  bool find = request == SearchRequest::kFind || request == SearchRequest::kFindBlock ||
              request == SearchRequest::kFindAgain;
  // RepeatSearch reads this later to choose between find keys and replace keys.
  search.lastWasFind = find;
  bool block = request == SearchRequest::kFindBlock || request == SearchRequest::kReplaceBlock;
  SearchDialogContext context;
  context.keyTopRow = KeyPromptPlacement(t);
  SearchVariant variant = SearchVariant::kNormal;
  if (block) {
    variant = SearchVariant::kBlock;
    context.markedBlock = MarkedBlock(CurrentControlBlock(t));
    search.reportMissingBlock = fromMenu;
  }
  switch (request) {
    case SearchRequest::kFind:
    case SearchRequest::kFindBlock:
      if (!FindDialog(program.ui, search, variant, context)) return;
      break;
    case SearchRequest::kReplace:
    case SearchRequest::kReplaceBlock:
      if (!ReplaceDialog(program.ui, search, variant, context)) return;
      break;
    // The "again" requests open no dialog and reuse the search state as it stands.
    case SearchRequest::kFindAgain:
    case SearchRequest::kReplaceAgain:
      break;
  }
  program.queuedKeys = find ? FindKeys(search) : ReplaceKeys(search);
  program.goToEditor = true;
}

// Replays the kind of search that SearchCommand noted last, without a dialog. Unlike SearchCommand
// it leaves goToEditor alone, so that remains the caller's concern.
void RepeatSearch(ProgramState& program) {
  SearchDialogState& search = program.commands.search;
  search.fromMenu = false;
  program.queuedKeys = search.lastWasFind ? FindKeys(search) : ReplaceKeys(search);
}

void GotoLineCommand(ProgramState& program) {
  int line = GotoLineBox(program.ui);
  // Zero is the box's answer for no line, so the cursor stays where it was.
  if (line == 0) return;
  WindowTable& t = program.windows;
  ControlBlock& cb = CurrentControlBlock(t);
  cb.CursorOffset = LineStartOffset(cb.TextRef, cb.TextLength, line);
  Redraw(t, false);
  program.goToEditor = true;
}

// The marker keeps a file name and an offset, not a window, so a jump can find the file in
// whichever window holds it by then.
void SetPlaceMarker(ProgramState& program, int marker) {
  const ControlBlock& cb = CurrentControlBlock(program.windows);
  program.settings.SetMarker(marker, EngineFileName(cb), cb.CursorOffset);
}

void JumpToPlaceMarker(ProgramState& program, int marker, bool fromMenu) {
  Settings& settings = program.settings;
  std::string name = settings.MarkerFileName(marker);
  if (name.empty()) {
    Notice(program.ui, {"You haven't assigned this placemarker yet"});
    return;
  }
  WindowTable& t = program.windows;
  if (FindWindowHolding(t, name) == 0) {
    Notice(program.ui, {"The file", name, "isn't in memory"});
    return;
  }
  // The switch has to come before the control block is fetched, since CurrentControlBlock follows
  // the current window.
  if (!SwitchToWindowHolding(t, name)) return;
  ControlBlock& cb = CurrentControlBlock(t);
  // A marker set in a longer text of the same name must not point past the end.
  cb.CursorOffset = std::min(settings.MarkerOffset(marker), cb.TextLength);
  if (fromMenu) Redraw(t, false);
  program.goToEditor = true;
}

void SetMarkerCommand(ProgramState& program) {
  // The test asks whether there is an answer, not whether it is nonzero, so marker 0 works too.
  if (std::optional<int> marker =
          AskMarker(program.ui, "Set placemarker number: 0 to 9", "Set marker  ", 9)) {
    SetPlaceMarker(program, *marker);
  }
}

void JumpToMarkerCommand(ProgramState& program) {
  if (std::optional<int> marker =
          AskMarker(program.ui, "Jump to placemarker number: 0 to 9", "Jump to marker  ", 10)) {
    JumpToPlaceMarker(program, *marker, true);
  }
}

}  // namespace korvan
