// The section menu of the command help and the cards it shows.
#include "help/command_help.h"

#include "help/command_cards.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Alternates between a lettered menu of sections and the card of the chosen one. Both are built in
// the shared ui.messageText, which is cleared before each use, and the loop ends when the menu
// returns 0.
constexpr const char* kCardStatusText =
    "Keys of the editor's commands - <Esc> returns to the sections";

}  // namespace

void CommandHelp(Ui& ui) {
  int choice = 1;
  for (;;) {
    ClearMessageText(ui);
    ui.messageText[0] = " Editor commands ";
    for (int section = 1; section <= kCommandSections; ++section) {
      ui.messageText[section] =
          std::string(1, static_cast<char>('A' + section - 1)) + "." + CommandSectionTitle(section);
    }
    int chosen = ChoiceBox(ui, choice, false, true);
    if (chosen == 0) return;
    // Keeping the choice makes the next menu open on the section just read.
    choice = chosen;
    ClearMessageText(ui);
    StatusLineMessage(ui, kCardStatusText, true);
    ui.messageText[0] = CommandSectionTitle(choice);
    std::vector<std::string> card = CommandCardLines(choice);
    for (size_t i = 0; i < card.size(); ++i) ui.messageText[i + 1] = card[i];
    MessageBox(ui, 4);
    StatusLineMessage(ui, "", false);
  }
}

}  // namespace korvan
