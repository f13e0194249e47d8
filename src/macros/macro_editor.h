// The macro editor: a macro's keystrokes as their names flowing across a framed box, edited
// one by one in Command or Literal mode (Scroll Lock) and in Insert or Overtype mode.
#pragma once

#include "macros/keystroke_list.h"

namespace korvan {

struct MacroState;
struct Ui;

struct MacroBox {
  int left = 10, top = 11, right = 70, bottom = 24;
};

struct MacroEditResult {
  KeystrokeList keys;
  bool modified = false;
};

// Edits a copy of `keys` until <Enter> accepts or <Esc> cancels (the copy is then the original
// and unmodified). The caller saves and restores the screen.
MacroEditResult MacroEditor(Ui& ui, KeyStroke key, const KeystrokeList& keys, MacroBox box = {});

// The Edit command: a macro chosen, its name edited, its keystrokes edited, the changes stored.
void EditMacroCommand(Ui& ui, MacroState& macros);

}  // namespace korvan
