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

namespace {

// A notice is put away by a click as by Esc.
PointerAnswer ClickIsEsc(const PointerEvent& e) {
  PointerAnswer answer;
  if (e.kind == PointerEvent::Kind::kClick) answer.keys.push_back(kKeyEsc);
  return answer;
}

}  // namespace

void WaitForEsc(Ui& ui) {
  KeyboardService::PointerScope pointer(ui.machine.keyboard, ClickIsEsc);
  while (CharCode(ui.machine.keyboard.ReadKey()) != 27) {
  }
}

void WaitForKey(Ui& ui) {
  KeyboardService::PointerScope pointer(ui.machine.keyboard, ClickIsEsc);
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
