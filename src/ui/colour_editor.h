// The "Screen colors" editor: a live sample of the 21 colour items, a pointer to the one chosen,
// and a value editor with a chart of all 128 attributes.
#pragma once

namespace korvan {

struct Ui;

// Edits the colours until <Esc>, then writes them back: items 1 to 4 into the text colours of
// window `window` (1..21), items 5 to 21 into the Settings image. The caller recolours the menus
// and asks which windows the text colours apply to.
void ColorEditor(Ui& ui, int window);

}  // namespace korvan
