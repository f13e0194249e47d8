// File-name entry.
#include "ui/file_name_entry.h"

#include "platform/directory_list.h"
#include "platform/string_helpers.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Asks for a file name until one is accepted or the user cancels. The answer is normalised and
// looked up through DOS: an existing file is taken at once, anything else becomes the mask of a
// directory list. The list's outcome then gives a name, allows a new file or leads to a notice and
// a new prompt. Names pass the length check before they are returned.
constexpr std::string_view kDefaultMask = "*.PAS";
constexpr std::string_view kDefaultExtension = ".PAS";

// Old message lines are cleared first so that none show beside the new text. The result matters
// only where the box asks a question.
bool Notice(Ui& ui, std::string_view text, int kind) {
  ClearMessageText(ui);
  ui.messageText[1] = text;
  return MessageBox(ui, kind);
}

bool IsDirectory(Ui& ui, const std::string& path) {
  uint8_t attributes = 0;
  // A failed lookup counts as no directory, so an unknown name passes through unchanged.
  return ui.machine.dos.GetAttributes(path, attributes) == kDosOk &&
         (attributes & kDosDirectory) != 0;
}

}  // namespace

std::string NormaliseFileName(Ui& ui, std::string_view answer) {
  std::string text = UpperCase(Trim(answer));
  if (!text.empty() && (text.back() == '\\' || text.back() == ':')) return text + "*.*";
  if (IsDirectory(ui, text)) return text + "\\*.*";
  return text;
}

std::string FileNameEntry(Ui& ui, const FileNameRequest& request) {
  auto fits = [&](const std::string& name) {
    if (name.size() <= static_cast<size_t>(kPathLength) &&
        !(request.tooLong && request.tooLong(name))) {
      return true;
    }
    Notice(ui, "File name too long", 2);
    return false;
  };
  for (;;) {
    // Each round starts from the offered text again, not from the refused answer.
    std::string text(request.offered.empty() ? kDefaultMask : request.offered);
    if (PromptBox(ui, request.prompt, request.title, request.row, text)) return {};
    // An emptied field becomes * and, with the default extension added below, *.PAS.
    if (text.empty()) text = "*";
    text = NormaliseFileName(ui, text);
    if (text.find('.') == std::string::npos) text += kDefaultExtension;

    uint8_t attributes = 0;
    if (ui.machine.dos.GetAttributes(text, attributes) == kDosOk &&
        (attributes & kDosDirectory) == 0) {
      if (fits(text)) return text;
      continue;
    }
    DirectoryListRequest list;
    list.mask = text;
    list.attributes = request.listDirectories ? 0x30 : 0x20;
    list.top = request.row;
    list.bottom = 24;
    list.left = 1;
    list.right = 80;
    list.columns = 5;
    uint8_t normal = ui.Color(kNormalMenuColor), selected = ui.Color(kSelectedMenuItem);
    list.colors = {normal,  ui.Color(kMenuBorderColor), ui.Color(kMenuTitleColor), selected, normal,
                   selected};
    DirectoryListResult result = DirectoryList(ui.machine, list);
    switch (result.outcome) {
      case kListChosen:
        if (!result.name.empty() && fits(result.name)) return result.name;
        // Leaves only the switch; the loop then prompts again.
        break;
      case kListNewFile:
        // The length is checked before the question, so the user is not asked to create a file
        // whose name is then refused.
        if (!request.allowNew) {
          Notice(ui, "Cannot be a new file", 2);
        } else if (fits(text) &&
                   (!request.askBeforeCreating || Notice(ui, "New file.  Create?", 3))) {
          return text;
        }
        break;
      case kListPathNotFound:
        Notice(ui, "Path not found", 2);
        break;
      case kListNoMatch:
        Notice(ui, "No matching files found", 2);
        break;
      case kListNoMemory:
        Notice(ui, "Insufficent memory", 2);
        break;
      default:
        Notice(ui, "DOS critical error", 2);
        break;
    }
  }
}

}  // namespace korvan
