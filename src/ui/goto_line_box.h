// The box that asks for the line to go to.
#pragma once

namespace korvan {

struct Ui;

// The line number typed (1 to 33000), 0 when the user cancelled.
int GotoLineBox(Ui& ui);

}  // namespace korvan
