// Mouse events to menu and editor keys.
#include "menus/pointer_answers.h"

#include <cctype>

#include "editor/control_block.h"
#include "editor/editor_state.h"
#include "menus/menu.h"
#include "platform/key_codes.h"
#include "windows/window_table.h"

namespace korvan {

namespace {

constexpr KeyStroke kF6 = 0x4000, kCtrlW = 0x1117, kCtrlZ = 0x2C1A;
constexpr int kWheelLines = 3;

bool Inside(const Submenu& s, const PointerEvent& e) {
  return e.row >= s.yl && e.row <= s.yh && e.col >= s.xl && e.col <= s.xh;
}

// The item drawn under the click, or -1.
int ItemAt(const Submenu& s, const PointerEvent& e) {
  const int b = s.FrameWidth();
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
    const MenuItem& item = *s.items[i];
    if (s.Horizontal()) {
      int first = s.xl + item.displayPos + b - 1;
      int width = static_cast<int>(item.Label().size());
      if (e.row == s.yl + b && e.col >= first && e.col < first + width) return i;
    } else if (e.row == s.yl + item.displayPos + b - 1 && e.col >= s.xl + b && e.col <= s.xh - b) {
      return i;
    }
  }
  return -1;
}

PointerAnswer Repeated(KeyStroke key, int count) {
  PointerAnswer answer;
  answer.keys.assign(static_cast<size_t>(count > 0 ? count : 0), key);
  return answer;
}

// Rows and columns of a window's text on the screen, from 1.
struct TextArea {
  int top, bottom, left, right;
  bool Holds(const PointerEvent& e) const {
    return e.row >= top && e.row <= bottom && e.col >= left && e.col <= right;
  }
};

TextArea AreaOf(WindowTable& t, int n) {
  EditWindow w = t.Window(n);
  return {w.TopRow() + 2, w.BottomRow() + 1, w.LeftCol() + 1, w.RightCol() + 1};
}

}  // namespace

PointerAnswer MenuPointerAnswer(const Menu& menu, const PointerEvent& event) {
  if (event.kind != PointerEvent::Kind::kClick) return {};
  const int depth = static_cast<int>(menu.open.size());
  for (int level = depth - 1; level >= 0; --level) {
    const Submenu& s = *menu.open[static_cast<size_t>(level)];
    if (!Inside(s, event)) continue;
    int index = ItemAt(s, event);
    if (index < 0) return {};
    const MenuItem& item = *s.items[static_cast<size_t>(index)];
    int at = item.selectPos;
    if (!item.enabled || at < 1 || at > static_cast<int>(item.Label().size())) return {};
    PointerAnswer answer = Repeated(kKeyEsc, depth - 1 - level);
    answer.keys.push_back(
        static_cast<uint8_t>(std::toupper(static_cast<uint8_t>(item.Label()[at - 1]))));
    return answer;
  }
  return Repeated(kKeyEsc, 1);
}

PointerAnswer EditorPointerAnswer(WindowTable& t, const PointerEvent& event) {
  int n = t.Current();
  if (!IsOpen(t, n)) return {};
  // A click in the window shown behind a half window: F6 until that one is current, whichever
  // windows come between (their text may well hold the click's place too), then answered there.
  auto switchTo = [&event](int target) {
    PointerAnswer answer = Repeated(kF6, 1);
    answer.again = true;
    answer.event = event;
    answer.event.target = target;
    return answer;
  };
  if (event.target != 0 && event.target != n) {
    return IsOpen(t, event.target) ? switchTo(event.target) : PointerAnswer{};
  }
  TextArea area = AreaOf(t, n);
  if (!area.Holds(event)) {
    int behind = t.backgroundWindow;
    if (event.target == 0 && behind != 0 && behind != n && IsOpen(t, behind) &&
        AreaOf(t, behind).Holds(event)) {
      return switchTo(behind);
    }
    return {};
  }
  if (event.kind == PointerEvent::Kind::kWheelUp) return Repeated(kCtrlW, kWheelLines);
  if (event.kind == PointerEvent::Kind::kWheelDown) return Repeated(kCtrlZ, kWheelLines);
  const EditorState& st = StateOf(*t.controlBlock[static_cast<size_t>(n)]);
  int row = event.row - area.top + 1;  // the window's text rows count from 1
  // First the line (the cursor's column may change on the way), then the column; a line the
  // cursor cannot reach (below the end of the text) leaves it on the last one it reached.
  if (row != st.CursorRow && st.CursorRow != event.progress) {
    PointerAnswer answer = row < st.CursorRow ? Repeated(kKeyUp, st.CursorRow - row)
                                              : Repeated(kKeyDown, row - st.CursorRow);
    answer.again = true;
    answer.event = event;
    answer.event.target = n;
    answer.event.progress = st.CursorRow;
    return answer;
  }
  int cell = st.FirstColumn + (event.col - area.left);
  return cell < st.CursorCell ? Repeated(kKeyLeft, st.CursorCell - cell)
                              : Repeated(kKeyRight, cell - st.CursorCell);
}

}  // namespace korvan
