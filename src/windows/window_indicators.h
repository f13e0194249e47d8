// The status indicators joined to the window table: the callback every buffer is created with
// and the refresh that ends a redraw.
#pragma once

#include "ui/window_indicators.h"

namespace korvan {

struct WindowTable;

// The current window's top line and options, and the background window behind a half window.
IndicatorView IndicatorViewOf(const WindowTable& t);

// Sets the table's status callback and indicator refresh.
void ConnectWindowIndicators(WindowTable& t);

}  // namespace korvan
