// Typing the compiler's number and text options over their menu items: the memory sizes, the
// conditional defines, the directories and the tools' file names, each checked by its rule.
#pragma once

namespace korvan {

struct Ui;

// True for the items typed in here (808, 817 to 819, 839 to 844, 851 to 853); the setting is
// changed when the entry was confirmed and passes its rule. The caller rebuilds the label.
bool EnterOption(Ui& ui, int item);

}  // namespace korvan
