// The File menu's directory listing: the files that match a mask, shown for looking only.
#include <string>

#include "platform/directory_list.h"
#include "platform/machine.h"
#include "ui/file_name_entry.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "windows/window_files.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

constexpr int kDirectoryRow = 10;

const char* OutcomeMessage(int outcome) {
  switch (outcome) {
    case kListPathNotFound:
      return "Path not found";
    case kListNoMatch:
    case kListNewFile:  // a plain name that names no file matches nothing either
      return "No matching files found";
    case kListNoMemory:
      return "Insufficent memory";
    default:
      return "DOS critical error";
  }
}

}  // namespace

void ShowDirectory(WindowTable& t) {
  Ui& ui = t.ui;
  std::string title(kFileNameTitle);
  title.replace(11, 4, "mask");
  for (;;) {
    std::string text = "*.PAS";
    if (PromptBox(ui, "File mask: ", title, kDirectoryRow, text)) return;
    DirectoryListRequest list;
    list.mask = NormaliseFileName(ui, text.empty() ? "*.*" : text);
    list.attributes = 0x20;
    list.top = kDirectoryRow;
    list.bottom = 24;
    list.left = 1;
    list.right = 80;
    list.columns = 5;
    uint8_t normal = ui.Color(kNormalMenuColor);
    list.colors = {normal, ui.Color(kMenuBorderColor), ui.Color(kMenuTitleColor), normal, normal,
                   normal};
    // The listing is for looking only: after it, or after its failure, the mask is asked again
    // until the user leaves with Esc.
    DirectoryListResult result = DirectoryList(t.machine, list);
    if (result.outcome == kListChosen) continue;
    ClearMessageText(ui);
    ui.messageText[1] = OutcomeMessage(result.outcome);
    MessageBox(ui, 2);
  }
}

}  // namespace korvan
