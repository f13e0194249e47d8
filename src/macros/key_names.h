// The display names of keystrokes, as the macro lists and the macro editor show them.
#pragma once

#include <string>

#include "platform/keyboard_service.h"

namespace korvan {

struct KeyNameText {
  std::string text;
  bool special = false;  // a bracketed name rather than the character itself
};

KeyNameText KeyName(KeyStroke key);

// The columns a keystroke's name takes on screen.
int KeyNameWidth(KeyStroke key);

}  // namespace korvan
