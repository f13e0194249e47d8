// The start-up windows of the files named on the command line.
#pragma once

#include <string>
#include <vector>

namespace korvan {

struct WindowTable;

// Opens each host path in the lowest free window, in order, not made current; a file that does
// not exist is offered as a new one. A name DOS cannot reach is reported as it comes; names left
// without a window (no window free, no memory) are reported together at the end.
// Pre: t.startingUp is set.
void OpenNamedWindows(WindowTable& t, const std::vector<std::string>& hostPaths);

}  // namespace korvan
