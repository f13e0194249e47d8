// How long a notice takes from the program's side: a kind 2 message box drawn over a saved
// screen, dismissed with Esc, the screen put back; and a 21-item choice box picked by letter.
#include <cstdio>

#include "config/settings.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "ui/message_box.h"
#include "ui/ui.h"

#include "micros_per_round.h"

int main() {
  using namespace korvan;
  HeadlessHost host;
  MachineConfig config;
  config.printerSpooler = "none";
  Machine machine(host, config);
  Settings settings;
  Ui ui(machine, settings);
  UiInit(ui);
  constexpr int kRounds = 20000;
  double box = MicrosPerRound(kRounds, [&](int) {
    ClearMessageText(ui);
    ui.messageText[1] = "Error accessing the file";
    ui.messageText[2] = "C:\\WORK\\PROG.PAS";
    host.Keys({kKeyEsc});
    MessageBox(ui, 2);
  });
  double choice = MicrosPerRound(kRounds, [&](int i) {
    ClearMessageText(ui);
    for (int line = 1; line <= 21; ++line) {
      ui.messageText[static_cast<size_t>(line)] =
          std::string(1, static_cast<char>('A' + line - 1)) + ". Choice number " +
          std::to_string(line);
    }
    host.Keys({static_cast<KeyStroke>(0x1E41 + i % 21)});
    ChoiceBox(ui, 1, true, true);
  });
  std::printf("kind 2 message box, shown and closed: %.2f us\n", box);
  std::printf("21-item choice box, shown and picked: %.2f us\n", choice);
  return 0;
}
