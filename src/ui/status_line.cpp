// The status line on the bottom screen row.
#include "ui/status_line.h"

#include <string>

#include "platform/string_helpers.h"
#include "ui/key_waits.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace korvan {

// Writes the bottom screen row: passing messages, the function-key line, notes and the tag at its
// two ends. StatusLineMessage keeps the covered row in ui.statusSave, which has room for one copy,
// so each show needs its hide before the next show. The other functions write straight over the
// row and save nothing.
void StatusLineMessage(Ui& ui, std::string_view text, bool show) {
  VideoMemory& video = ui.machine.video;
  HeapArena& heap = ui.machine.heap;
  if (!show) {
    if (!ui.statusSave.Empty()) video.RestoreRect(heap, ui.statusSave);
    ui.statusSave = {};
    return;
  }
  if (!ui.statusSave.Empty()) {
    Beep(ui);
    ClearMessageText(ui);
    ui.messageText[1] = "StatusLineMessage pointer overlap";
    MessageBox(ui, 2);
    // The older copy is freed before the variable is reused, and the row as it now stands is saved
    // below.
    heap.Free(ui.statusSave.copy);
    ui.statusSave = {};
  }
  int row = ui.screenRows;
  ui.statusSave = video.SaveRect(heap, row, 1, row, VideoMemory::kColumns);
  if (ui.statusSave.Empty()) return;
  StatusRowNotice(ui, text);
}

void StatusRowNotice(Ui& ui, std::string_view text) {
  ui.machine.video.WriteString(ui.screenRows, 1, Centre(text.substr(0, 76), VideoMemory::kColumns),
                               ui.Color(kStatusLineColor));
  // Written last, because the centred text is laid across the whole row, the tag's cells included.
  ShowStatusTag(ui);
}

void ShowKeyLine(Ui& ui) {
  static constexpr std::string_view kKeyLine =
      "F1Help F2Save F3Load F4Open F5Zoom F6Next F7Copy F8Move F9Make F10Menu";
  VideoMemory& video = ui.machine.video;
  int row = ui.screenRows;
  uint8_t keyAttr = ui.Color(kStatusLineColor);
  video.WriteString(row, 1, Centre(kKeyLine, VideoMemory::kColumns), ui.Color(kHighlightedMenu));
  // The 70 characters centred in 80 columns start at column 6, and each entry takes 7, so F1 to F9
  // stand at 6, 13 and so on to 62, with the three-character F10 at 69.
  for (int col = 6; col <= 62; col += 7) video.SetAttr(row, col, 2, keyAttr);
  video.SetAttr(row, 69, 3, keyAttr);
  ShowStatusTag(ui);
}

void ShowStatusNote(Ui& ui, std::string_view note) {
  // Between the window number and the DOS/EMS tag.
  ui.machine.video.WriteString(ui.screenRows, 5, Centre(note.substr(0, 72), 72),
                               ui.Color(kHighlightedMenu));
}

void ShowStatusTag(Ui& ui) {
  VideoMemory& video = ui.machine.video;
  int row = ui.screenRows;
  std::string tag = std::to_string(ui.statusTag.window);
  if (ui.statusTag.recording) tag += 'M';
  video.WriteString(row, 1, tag, ui.Color(kStatusLineColor));
  video.WriteStringKeepAttr(row, 78, ui.statusTag.ems ? "EMS" : "DOS");
}

void ShowStatusTagOver(Ui& ui, const StatusTag& shown) {
  VideoMemory& video = ui.machine.video;
  int row = ui.screenRows;
  auto width = [](const StatusTag& tag) {
    return static_cast<int>(std::to_string(tag.window).size()) + (tag.recording ? 1 : 0);
  };
  int now = width(ui.statusTag), before = width(shown);
  // ui.statusTag must already hold the new tag. Going from "12M" to "4" blanks columns 2 and 3 in
  // the colour of column 4.
  if (before > now) {
    video.WriteString(row, now + 1, std::string(static_cast<size_t>(before - now), ' '),
                      video.At(row, before + 1).attr);
  }
  ShowStatusTag(ui);
}

}  // namespace korvan
