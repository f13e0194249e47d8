// Joins the window table to what it calls back: the file layer that loads a new window's file
// and applies its save option, and the status indicators on the windows' top lines.
#pragma once

namespace korvan {

struct WindowTable;

void ConnectWindowTable(WindowTable& windows);

}  // namespace korvan
