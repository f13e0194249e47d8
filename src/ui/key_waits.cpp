// The error sound and the key waits, all through the program's keyboard input.
#include "ui/key_waits.h"

#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "ui/ui.h"

namespace korvan {

void Beep(Ui& ui) {
  ui.machine.Sound(200, 200);
  ui.machine.Sound(150, 300);
}

void WaitForEsc(Ui& ui) {
  while (CharCode(ui.machine.keyboard.ReadKey()) != 27) {
  }
}

void WaitForKey(Ui& ui) {
  ui.machine.keyboard.ReadKey();
}

bool WaitForYesNo(Ui& ui) {
  for (;;) {
    char ch = UpperChar(static_cast<char>(CharCode(ui.machine.keyboard.ReadKey())));
    if (ch == 'Y') return true;
    if (ch == 'N') return false;
  }
}

void FlushKeyboard(Ui& ui) {
  while (ui.machine.keyboard.CheckKey()) ui.machine.keyboard.ReadKey();
  ui.machine.keyboard.Discard();
}

}  // namespace korvan
