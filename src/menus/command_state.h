// What the command loop keeps from one pass to the next: the menu it drives, the last choice
// and exit code, the one-run mode word, the search answers and the external run it prepares.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "menus/menu_engine.h"
#include "menus/menu_labels.h"
#include "menus/menu_tree.h"
#include "ui/search_dialogs.h"
#include "windows/mode_word_pass_marker.h"

namespace korvan {

// LastKey values of the select keys: the scan code + 128.
inline constexpr int kSelectAltF = 161, kSelectAltW = 145, kSelectAltE = 146, kSelectAltS = 159,
                     kSelectAltC = 174, kSelectAltR = 147, kSelectAltD = 160, kSelectAltL = 166,
                     kSelectAltO = 152, kSelectAltM = 178, kSelectAltX = 173, kSelectF1 = 187,
                     kSelectAltF10 = 241;
inline constexpr int kLastKeyEnter = 13, kLastKeyEsc = 27;

struct CommandState {
  CommandState(Machine& machine, std::function<void()> showStatusTag)
      : menuEngine(machine, std::move(showStatusTag)) {}

  MenuEngine menuEngine;
  MenuTree tree;
  MenuFigures figures;
  MenuItemId lastItem = 0;
  int lastKey = 0;
  uint16_t lastExitCode = 0;
  ModeWordPassMarker modeWordPassMarker;
  SearchDialogState search;
  std::string dosCommand;  // remembered while the program runs
  std::string execProgram, execTail;

  Menu& menu() { return *tree.menu; }
};

}  // namespace korvan
