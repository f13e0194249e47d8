// The "Screen colors" editor: a live sample of the 21 colour items, a pointer to the one chosen,
// and a value editor with a chart of all 128 attributes.
#pragma once

#include <array>
#include <cstdint>

namespace korvan {

struct Ui;

// Working copy of items 1 to 21 at indexes 0 to 20.
using ColorSet = std::array<uint8_t, 21>;

// Edits the colours until <Esc>, then writes them back: items 1 to 4 into the text colours of
// window `window` (1..21), items 5 to 21 into the Settings image. The caller recolours the menus
// and asks which windows the text colours apply to.
void ColorEditor(Ui& ui, int window);

// Lets the user pick a new value for item `item` (1..21) of `colors` over the list on screen;
// <Enter> stores it, <Esc> keeps the old one. Returns whether it was stored.
bool EditColorValue(Ui& ui, ColorSet& colors, int item);

}  // namespace korvan
