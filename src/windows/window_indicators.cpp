// What the indicators show, taken from the window table.
#include "windows/window_indicators.h"

#include "windows/window_table.h"

namespace korvan {
namespace {

WindowOptions OptionsOf(const WindowTable& t, int n) {
  ConstEditWindow w = t.Window(n);
  return {w.MakeBackup(), w.SaveOption()};
}

}  // namespace

IndicatorView IndicatorViewOf(const WindowTable& t) {
  int current = t.Current();
  IndicatorView view;
  // The record's top row follows every zoom, also between a switch and the next redraw.
  view.currentTopLine = t.Window(current).TopRow() + 1;
  view.current = OptionsOf(t, current);
  if (t.backgroundWindow != 0 && !t.Window(current).FullScreen()) {
    view.background = OptionsOf(t, t.backgroundWindow);
  }
  return view;
}

void ConnectWindowIndicators(WindowTable& t) {
  t.statusCallback = [&t](uint16_t, uint16_t, bool) {
    ShowWindowIndicators(t.ui, IndicatorViewOf(t));
    return kIdleUntilInput;
  };
  t.refreshIndicators = [&t] { RefreshAllIndicators(t.ui, IndicatorViewOf(t)); };
}

}  // namespace korvan
