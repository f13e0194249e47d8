// What a mouse click or wheel turn stands for in the menus and in the editor: the keys a user
// would press for the same, never text.
#pragma once

#include "platform/pointer_event.h"

namespace korvan {

struct Menu;
struct WindowTable;

// A click on an item of an open box chooses it by its letter (closing the boxes above it
// first); a click outside every open box is Esc.
PointerAnswer MenuPointerAnswer(const Menu& menu, const PointerEvent& event);
// A click in the current window moves the cursor to that character; in the window behind a
// half window, F6 until that one is current. The wheel scrolls the current window by three
// lines with Ctrl-W and Ctrl-Z.
PointerAnswer EditorPointerAnswer(WindowTable& t, const PointerEvent& event);

}  // namespace korvan
