// The help of the editor's commands: a menu of the ten sections, each opening its card.
#pragma once

namespace korvan {

struct Ui;

// Runs the section menu from the first section until <Esc>; <Esc> on a card goes back to the
// menu on that section.
void CommandHelp(Ui& ui);

}  // namespace korvan
