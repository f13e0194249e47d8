// The find and replace dialogs.
#include "ui/search_dialogs.h"

#include <algorithm>

#include "platform/string_helpers.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Asks for the search text, the replacement and the option letters in framed boxes that share one
// top row, each a row taller than the one before. FindDialog and ReplaceDialog save the covered
// area, then loop: accepting a box leads to the next, refusing it leads back one, and refusing the
// first ends the dialog with false. Each accepted answer goes into SearchDialogState at once, so
// it stays there even if the dialog is cancelled later, while lastWasFind changes only once the
// options are accepted.
constexpr int kBoxLeft = 19;
constexpr int kTextMax = 30;
constexpr int kOptionsMax = 10;

constexpr std::string_view kFindHelp = "B-backward  L-block  U-Ignore case  W-whole words";
constexpr std::string_view kReplaceHelp =
    "B-backward  G-global  L-block  N-without ask  U-Ignore case  W-whole words";

// The height is the distance from the top edge to the bottom edge, the width the cells between the
// sides: top 2, width 38, height 2 frames rows 2 to 4 and columns 19 to 58.
struct BoxShape {
  int top, width, height;
};

// The area a dialog covers, saved at its start; without heap the dialog goes on unsaved.
class SavedArea {
 public:
  SavedArea(Ui& ui, int top, int left, int bottom, int right)
      : ui_(ui),
        top_(top),
        left_(left),
        bottom_(std::min(bottom, ui.machine.video.Rows())),
        right_(right) {
    Save();
  }
  ~SavedArea() { ui_.machine.video.RestoreRect(ui_.machine.heap, saved_); }
  // Puts the area back and keeps a fresh copy, so a box can be drawn again on a clean screen.
  void Refresh() {
    // Without a copy nothing can be put back, and saving now would keep the drawn box as
    // background.
    if (saved_.Empty()) return;
    ui_.machine.video.RestoreRect(ui_.machine.heap, saved_);
    Save();
  }

 private:
  void Save() {
    saved_ = ui_.machine.video.SaveRect(ui_.machine.heap, top_, left_, bottom_, right_);
    if (saved_.Empty()) ReportStatusLowMemory(ui_);
  }
  Ui& ui_;
  int top_, left_, bottom_, right_;
  SavedRect saved_;
};

// One line of a dialog in a frame from the box's top row down to its height; true on Enter.
bool AskInBox(Ui& ui, BoxShape box, std::string_view prompt, int maxLength, std::string& text) {
  VideoMemory& video = ui.machine.video;
  int right = kBoxLeft + box.width + 1;
  video.DrawFrame(box.top, kBoxLeft, box.top + box.height, right, ui.frameStyle,
                  ui.Color(kMenuBorderColor));
  int row = box.top + box.height - 1;
  // In a taller box this row still holds the bottom edge of the box before, so it is blanked
  // first.
  video.WriteString(row, kBoxLeft + 1, Repeat(' ', box.width), ui.Color(kNormalMenuColor));
  uint8_t selected = ui.Color(kSelectedMenuItem);
  return !LineInput(ui, prompt, row, kBoxLeft + 2, maxLength,
                    {ui.Color(kHighlightedMenu), selected, selected}, text);
}

bool TextBox(Ui& ui, SearchDialogState& state, BoxShape box, std::string_view prompt,
             std::string offered, std::string& stored) {
  bool accepted = AskInBox(ui, box, prompt, kTextMax, offered);
  // Cleared whether or not the box was accepted, so coming back to it does not raise the
  // missing-block message again.
  state.reportMissingBlock = false;
  if (accepted) stored = offered;
  return accepted;
}

bool OptionsBox(Ui& ui, BoxShape box, std::string_view help, std::string& stored) {
  // The box's own copy removes it on return, so the shorter box before it shows again without a
  // Refresh by the caller.
  SavedArea area(ui, box.top, kBoxLeft, box.top + box.height, kBoxLeft + box.width + 1);
  StatusLineMessage(ui, help, true);
  std::string text = stored;
  bool accepted = AskInBox(ui, box, "Options: ", kOptionsMax, text);
  // An accepted empty line is stored as one blank, so accepted options are never an empty string.
  if (accepted) stored = text.empty() ? " " : text;
  StatusLineMessage(ui, "", false);
  return accepted;
}

// The text offered by a box: the stored text, or for a block variant the start of the block.
std::string OfferedText(Ui& ui, SearchDialogState& state, SearchVariant variant,
                        const SearchDialogContext& context, const std::string& stored) {
  if (variant == SearchVariant::kNormal) return stored;
  if (!context.markedBlock) {
    if (state.reportMissingBlock) {
      ClearMessageText(ui);
      ui.messageText[1] = "No marked block";
      MessageBox(ui, 2);
    }
    return {};
  }
  // Cut to 30 characters, then at the first carriage return: a block of two lines "one" and "two"
  // offers "one".
  std::string_view block = context.markedBlock->substr(0, kTextMax);
  return std::string(block.substr(0, block.find('\r')));
}

// From the menu, Find opens on row 2, or 3 for a block, and Replace on row 5 or 6.
int TopRow(const SearchDialogState& state, SearchVariant variant,
           const SearchDialogContext& context, int menuRow) {
  if (!state.fromMenu) return context.keyTopRow;
  return menuRow + (variant == SearchVariant::kBlock ? 1 : 0);
}

}  // namespace

bool FindDialog(Ui& ui, SearchDialogState& state, SearchVariant variant,
                const SearchDialogContext& context) {
  int top = TopRow(state, variant, context, 2);
  constexpr int kWidth = 38;
  SavedArea area(ui, top, kBoxLeft, top + 3, kBoxLeft + kWidth + 1);
  KeepCase keepCase(ui);
  for (;;) {
    // Worked out again on each pass: the normal variant offers the text just accepted, the block
    // variant the start of the block.
    std::string offered = OfferedText(ui, state, variant, context, state.dialogFindText);
    if (!TextBox(ui, state, {top, kWidth, 2}, "Find: ", offered, state.dialogFindText)) {
      return false;
    }
    if (OptionsBox(ui, {top, kWidth, 3}, kFindHelp, state.findOptions)) {
      state.lastWasFind = true;
      return true;
    }
  }
}

bool ReplaceDialog(Ui& ui, SearchDialogState& state, SearchVariant variant,
                   const SearchDialogContext& context) {
  int top = TopRow(state, variant, context, 5);
  constexpr int kWidth = 41;
  SavedArea area(ui, top, kBoxLeft, top + 4, kBoxLeft + kWidth + 1);
  KeepCase keepCase(ui);
  for (;;) {
    std::string offered = OfferedText(ui, state, variant, context, state.dialogFindText);
    if (!TextBox(ui, state, {top, kWidth, 2}, "Replace: ", offered, state.dialogFindText)) {
      return false;
    }
    // Refusing the options asks for the replacement again; refusing the replacement leaves this
    // loop for the search text.
    for (;;) {
      if (!TextBox(ui, state, {top, kWidth, 3}, "   With: ", state.dialogReplaceText,
                   state.dialogReplaceText)) {
        break;
      }
      if (OptionsBox(ui, {top, kWidth, 4}, kReplaceHelp, state.replaceOptions)) {
        state.lastWasFind = false;
        return true;
      }
    }
    area.Refresh();  // back to the first box: the frame shrinks again
  }
}

}  // namespace korvan
