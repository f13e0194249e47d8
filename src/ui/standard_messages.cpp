// The standard messages.
#include "ui/standard_messages.h"

#include <array>
#include <string>

#include "ui/key_waits.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Shows the program's fixed notices by filling ui.messageText and calling MessageBox, or on the
// status line when there is no heap left for a screen copy. The callers wait here until the user
// has answered, except in ShowSwapping, which only writes its text and returns.
void ShowNotice(Ui& ui, std::string_view line) {
  ClearMessageText(ui);
  ui.messageText[1] = line;
  MessageBox(ui, 2);
}

}  // namespace

void ReportAccessError(Ui& ui, std::string_view fileName) {
  ClearMessageText(ui);
  ui.messageText[1] = "Error accessing the file";
  // Cut to stay within the 78 columns DrawTextBox allows.
  ui.messageText[2] = fileName.substr(0, 76);
  MessageBox(ui, 2);
}

void ReportLowMemory(Ui& ui) {
  ClearMessageText(ui);
  ui.messageText[1] = "Not enough available memory to complete your request.";
  ui.messageText[2] = "Use the Options/Memory Usage/Working Memory menu option to";
  ui.messageText[3] = "increase the amount of working memory reserved for program use,";
  ui.messageText[4] = "or try unloading memory resident programs such as Sidekick.";
  MessageBox(ui, 2);
}

void ReportStatusLowMemory(Ui& ui) {
  static constexpr std::string_view kText = "Insufficient memory - press <Esc> to continue...";
  VideoMemory& video = ui.machine.video;
  int row = ui.screenRows;
  // Flips the blink bit in the stored colour. The same flip after the wait brings the old colour
  // back, so there must be no return between the two.
  ui.settings.SetColor(kStatusLineColor, ui.Color(kStatusLineColor) ^ 0x80);
  StatusLineMessage(ui, kText, true);
  // Even the status row may find no room on the heap; the notice is then shown over a copy of
  // the row kept here, so the user still learns why the program waits for Esc.
  bool shown = !ui.statusSave.Empty();
  std::array<Cell, VideoMemory::kColumns> row80{};
  if (!shown) {
    for (int col = 1; col <= VideoMemory::kColumns; ++col) row80[col - 1] = video.At(row, col);
    std::string centred(80, ' ');
    // The text is 48 characters long, so 16 blanks stand on each side.
    centred.replace((80 - kText.size()) / 2, kText.size(), kText);
    video.WriteString(row, 1, centred, ui.Color(kStatusLineColor));
    ShowStatusTag(ui);
  }
  Beep(ui);
  WaitForEsc(ui);
  ui.settings.SetColor(kStatusLineColor, ui.Color(kStatusLineColor) ^ 0x80);
  if (shown) {
    StatusLineMessage(ui, "", false);
  } else {
    for (int col = 1; col <= VideoMemory::kColumns; ++col) video.At(row, col) = row80[col - 1];
  }
}

void ReportCannotComplete(Ui& ui) {
  ShowNotice(ui, "Error - unable to complete your request");
}

void ReportFileTooLarge(Ui& ui) {
  ShowNotice(ui, "File too large for the edit buffer");
}

void AbortNoBuffers(Ui& ui) {
  Beep(ui);
  ShowNotice(ui, "Unable to allocate any edit buffers - aborting");
  // Must not return, since AbortNoBuffers is declared noreturn.
  EndProgram(0);
}

bool VerifyExit(Ui& ui) {
  ClearMessageText(ui);
  ui.messageText[1] = "Verify exit";
  return MessageBox(ui, 3);
}

void ShowSwapping(Ui& ui) {
  VideoMemory& video = ui.machine.video;
  // Nothing is saved here, so the text stays until row 2 is drawn again.
  video.SetCursorShape(kBlockCursor);
  video.WriteStringKeepAttr(2, 1, "Swapping...");
  video.SetCursor(2, 1);
}

}  // namespace korvan
