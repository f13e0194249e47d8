// The program's menu tree: the bar, every pull-down and item with its help prompt, the menu
// colours, frames and select keys.
#pragma once

#include <memory>
#include <string>

#include "config/settings.h"
#include "menus/menu.h"
#include "menus/menu_labels.h"

namespace korvan {

class MenuEngine;

// The value texts that items show by reference ("Byte", "Word", ...), with their help prompts.
struct MenuValueTexts {
  std::string byte = "Byte", word = "Word", alignHelp = "Align data on byte or word boundaries";
  std::string complete = "Complete     ", shortCircuit = "Short circuit",
              booleanHelp = "Complete or short circuit boolean evaluation";
  std::string x87 = "80x87   ", software = "Software",
              numericHelp = "Generate 8087 inline code, or use software-only (6 byte) reals";
  std::string disk = "Disk  ", memory = "Memory", linkHelp = "Link to disk or memory";
  std::string none = "None    ", segments = "Segments", publics = "Publics ", detailed = "Detailed",
              mapHelp = "Create a .MAP file";
};

struct MenuTree {
  std::unique_ptr<Menu> menu;
  std::unique_ptr<MenuValueTexts> texts;  // referred to by the menu's items
};

// The select keys: Alt-W, E, R, O, S, D, F, L, X, C, M, F1 and Alt-F10.
SelectKeys MenuSelectKeys();

// The menu colour set from the colour settings in force.
MenuColors MenuColorSet(const Settings& settings);
// Writes the colour set into every submenu of the tree; the caller redraws.
void ApplyMenuColors(Menu& menu, const MenuColors& colors);

// Builds the whole tree: the path settings and the error address are padded to their widths
// first, so every live label gets the width of its longest value, and trimmed again after;
// then the eight information items are disabled.
MenuTree BuildMenuTree(MenuEngine& engine, Settings& settings, const MenuFigures& figures);

}  // namespace korvan
