// The window table's callbacks.
#include "frame/window_hookup.h"

#include "ui/window_indicators.h"
#include "windows/window_files.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

WindowOptions OptionsOf(const WindowTable& t, int n) {
  ConstEditWindow w = t.Window(n);
  return {w.MakeBackup(), w.SaveOption()};
}

// Built afresh for each call, so the indicators follow the current window and its options. Window
// 0 means there is no background window, and view.background then keeps its default.
IndicatorView ViewOf(const WindowTable& t) {
  IndicatorView view;
  view.currentTopLine = t.indicatorRow;
  view.current = OptionsOf(t, t.Current());
  if (t.backgroundWindow != 0) view.background = OptionsOf(t, t.backgroundWindow);
  return view;
}

}  // namespace

// The callbacks are stored in the table and hold a reference to it, so the table must stay at the
// same address for as long as they can be called.
void ConnectWindowTable(WindowTable& t) {
  t.loadIntoWindow = [&t](int window, uint8_t placement) {
    return LoadIntoWindow(t, window, placement);
  };
  t.applySaveOption = [&t] { ApplySaveOption(t); };
  t.statusCallback = [&t](uint16_t, uint16_t) { ShowWindowIndicators(t.ui, ViewOf(t)); };
  t.refreshIndicators = [&t] { RefreshAllIndicators(t.ui, ViewOf(t)); };
}

}  // namespace korvan
