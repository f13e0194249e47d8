// The pick list.
#include "platform/pick_list.h"

#include <algorithm>

#include "platform/heap_arena.h"
#include "platform/key_codes.h"
#include "platform/keyboard_service.h"
#include "platform/string_helpers.h"

namespace korvan {

// Runs a modal loop over one screen rectangle: save what lies under it, draw the frame, then
// redraw the visible rows and wait for a key until Enter or Esc. The highlighted index is the main
// state; its row decides how far the list is scrolled, so the key handling changes only the index.
// Both ways out of the loop meet at the code that restores the screen and cursor.
int PickFromList(VideoMemory& video, KeyboardService& keyboard, HeapArena& heap,
                 const PickListLayout& layout, const PickListColors& colors, int count,
                 const std::function<std::string(int)>& item, int initial) {
  SavedRect saved = video.SaveRect(heap, layout.top, layout.left, layout.bottom, layout.right);
  if (saved.Empty()) return kPickNoMemory;
  int cursorRow = video.CursorRow(), cursorCol = video.CursorCol();
  CursorShape shape = video.GetCursorShape();
  video.SetCursorShape(kHiddenCursor);

  const int columns = std::max(layout.columns, 1);
  const int innerLeft = layout.left + 1;
  const int innerWidth = layout.right - layout.left - 1;
  const int colWidth = innerWidth / columns;
  const int visibleRows = std::max(layout.bottom - layout.top - 1, 1);
  // Rounded up so that a partly filled last row counts: 10 items in 3 columns give 12 / 3 = 4
  // rows.
  const int rowsNeeded = (count + columns - 1) / columns;
  video.DrawFrame(layout.top, layout.left, layout.bottom, layout.right, layout.style, colors.frame,
                  layout.title, colors.title);

  int current = std::clamp(initial, 0, std::max(count - 1, 0));
  int firstRow = 0;
  int result = kPickEscaped;
  for (;;) {
    int row = current / columns;
    if (row < firstRow) firstRow = row;
    // Scrolls just far enough to make the row the bottom one: row 7 with 5 visible rows gives a
    // first row of 3.
    if (row >= firstRow + visibleRows) firstRow = row - visibleRows + 1;
    for (int r = 0; r < visibleRows; ++r) {
      int screenRow = layout.top + 1 + r;
      video.WriteString(screenRow, innerLeft, Repeat(' ', innerWidth), colors.normal);
      for (int c = 0; c < columns; ++c) {
        int index = (firstRow + r) * columns + c;
        if (index >= count) break;
        std::string text = " " + Abbreviate(item(index), colWidth - 2);
        video.WriteString(screenRow, innerLeft + c * colWidth, PadRight(text, colWidth - 1),
                          index == current ? colors.selected : colors.normal);
      }
    }
    KeyStroke key = keyboard.ReadKey();
    // An empty list has no index to return, so Enter and the movement keys are ignored and Esc
    // alone ends it.
    if (count == 0) {
      if (CharCode(key) == 27) break;
      continue;
    }
    if (CharCode(key) == 13) {
      result = current;
      break;
    }
    if (CharCode(key) == 27) break;
    if (!IsExtendedKey(key)) continue;
    const int last = count - 1;
    const int page = visibleRows * columns;
    // Compares the scan code only; the character byte is masked off.
    switch (static_cast<KeyStroke>(key & 0xFF00)) {
      case kKeyLeft:
        current = std::max(current - 1, 0);
        break;
      case kKeyRight:
        current = std::min(current + 1, last);
        break;
      case kKeyUp:
        if (current >= columns) current -= columns;
        break;
      case kKeyDown:
        // Down keeps the column when there is an item below. With 10 items in 3 columns, item 8
        // has none at 11, but row 2 is not the last, so the highlight goes to item 9.
        if (current + columns <= last) {
          current += columns;
        } else if (current / columns < rowsNeeded - 1) {
          current = last;  // the last row is shorter: its last item
        }
        break;
      case kKeyPgUp:
        // The lower bound is the same column in the first row, so paging up never changes column.
        current = std::max(current - page, current % columns);
        break;
      case kKeyPgDn:
        current = std::min(current + page, last);
        break;
      case kKeyHome:
        current = 0;
        break;
      case kKeyEnd:
        current = last;
        break;
      default:
        break;
    }
  }
  video.RestoreRect(heap, saved);
  video.SetCursorShape(shape);
  video.SetCursor(cursorRow, cursorCol);
  return result;
}

}  // namespace korvan
