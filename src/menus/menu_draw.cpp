// Drawing and erasing the submenus and their items, and opening the path to an item.
#include "menus/menu_engine.h"

#include <algorithm>

#include "platform/string_helpers.h"

namespace korvan {

// Paints submenus over the screen and takes them off again. DrawSubmenu saves what a submenu will
// cover and EraseSubmenu puts it back, so submenus must come off in the reverse of the order they
// went on; PushAndDraw and PopAndErase keep the open path in step with that. DrawItem paints one
// item by its state and also serves MoveTo when the highlight moves. A copy that cannot be made
// sets error_, after which no further submenu is opened until it is cleared.
void MenuEngine::DrawItem(const Submenu& s, int index) {
  if (index < 0 || index >= static_cast<int>(s.items.size())) return;
  VideoMemory& video = machine_.video;
  const MenuItem& item = *s.items[index];
  const int b = s.FrameWidth();
  std::string text;
  int row, col, letter;
  if (s.Horizontal()) {
    text = item.Label();
    row = s.yl + b;
    // displayPos counts from 1: without a frame, xl 1 and displayPos 3 give column 3.
    col = s.xl + item.displayPos + b - 1;
    letter = item.selectPos;
  } else {
    // Width left for text. With xl 10 and xh 29 a framed box has 18 columns inside its borders, an
    // unframed one all 20.
    int width = s.Framed() ? s.xh - s.xl - 1 : s.xh - s.xl + 1;
    text = (s.Framed() ? " " : "") + item.Label();
    // A framed box keeps its right border: a label wider than the box is cut inside it.
    if (s.Framed() || static_cast<int>(text.size()) < width) text.resize(std::max(width, 0), ' ');
    row = s.yl + item.displayPos + b - 1;
    col = s.xl + b;
    // The blank put before a framed label shifts the select letter; 0 must stay 0, as it means no
    // letter.
    letter = item.selectPos > 0 ? item.selectPos + b : 0;
  }
  if (row < 1 || row > video.Rows() || col < 1 || col > VideoMemory::kColumns) return;
  // The column was checked just above, so at least one character remains. On an 80-column screen a
  // text starting in column 75 keeps 6.
  text.resize(std::min<size_t>(text.size(), VideoMemory::kColumns - col + 1));
  const MenuColors& c = s.colors;
  bool current = index == s.current;
  // Tested before current, so a disabled item never gets the highlight, the cursor or a help
  // prompt.
  if (!item.enabled) {
    video.WriteString(row, col, text, c.disabled);
  } else if (current) {
    video.WriteString(row, col, text, c.current);
    video.SetCursor(row, col);
    if (s.helpRow != 0) {
      video.WriteString(video.Rows(), 1, Centre(item.Help(), VideoMemory::kColumns), c.help);
      if (showStatusTag_) showStatusTag_();
    }
  } else {
    video.WriteString(row, col, text, c.normal);
    // The cut to the screen or box may have removed the letter, hence the check against the
    // remaining text.
    if (letter >= 1 && letter <= static_cast<int>(text.size())) {
      video.SetAttr(row, col + letter - 1, 1, c.letter);
    }
  }
}

void MenuEngine::DrawSubmenu(Submenu& s) {
  if (error_) return;
  VideoMemory& video = machine_.video;
  HeapArena& heap = machine_.heap;
  // Clipped again here because the number of rows is read afresh and may differ from when the menu
  // was built.
  Clip(s);
  const int rows = video.Rows();
  if (s.helpRow != 0) {
    // Saved before the area under the box. If the box reaches the bottom row, its own copy then
    // holds the blank help row, and EraseSubmenu undoes the two in reverse.
    s.bottomRow = video.SaveRect(heap, rows, 1, rows, VideoMemory::kColumns);
    if (s.bottomRow.Empty()) {
      error_ = true;
      return;
    }
    video.Fill(rows, 1, rows, VideoMemory::kColumns, ' ', s.colors.help);
  }
  // A box clipped to nothing has no area to save, and must not be mistaken for a failed copy.
  if (s.xl <= s.xh && s.yl <= s.yh) {
    s.under = video.SaveRect(heap, s.yl, s.xl, s.yh, s.xh);
    if (s.under.Empty()) {
      // Puts the bottom row back, so a submenu that failed halfway leaves no trace.
      video.RestoreRect(heap, s.bottomRow);
      error_ = true;
      return;
    }
    video.Fill(s.yl, s.xl, s.yh, s.xh, ' ', s.colors.normal);
  }
  const int width = s.xh - s.xl + 1;
  if (s.Framed() && width >= 2 && s.yh > s.yl) {
    const MenuFrame& f = s.frame;  // top-left, bottom-left, top-right, bottom-right, -, |
    auto line = [&](uint8_t left, uint8_t right) {
      std::string text(width, static_cast<char>(f[4]));
      text.front() = static_cast<char>(left);
      text.back() = static_cast<char>(right);
      return text;
    };
    video.WriteString(s.yl, s.xl, line(f[0], f[2]), s.colors.frame);
    video.WriteString(s.yh, s.xl, line(f[1], f[3]), s.colors.frame);
    for (int r = s.yl + 1; r < s.yh; ++r) {
      video.WriteString(r, s.xl, std::string(1, static_cast<char>(f[5])), s.colors.frame);
      video.WriteString(r, s.xh, std::string(1, static_cast<char>(f[5])), s.colors.frame);
    }
    if (!s.header.empty()) {
      std::string header = s.header.substr(0, width);
      // Centred, with the odd column on the right: a 7-character header in width 20 starts 6
      // columns in.
      video.WriteString(s.yl, s.xl + (width - static_cast<int>(header.size())) / 2, header,
                        s.colors.header);
    }
  }
  MenuItem* current = s.CurrentItem();
  if (current != nullptr && !current->enabled) s.current = NextEnabled(s, s.current, 1);
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
    if (i != s.current) DrawItem(s, i);
  }
  DrawItem(s, s.current);  // last, so the bottom row shows its help prompt
}

void MenuEngine::EraseSubmenu(Submenu& s) {
  // The box goes first and the bottom row second, the reverse of the saving order in DrawSubmenu.
  machine_.video.RestoreRect(machine_.heap, s.under);
  if (s.helpRow != 0) machine_.video.RestoreRect(machine_.heap, s.bottomRow);
}

void MenuEngine::PushAndDraw(Menu& menu, Submenu* s) {
  if (error_ || s == nullptr) return;
  menu.open.push_back(s);
  DrawSubmenu(*s);
  if (error_) menu.open.pop_back();  // nothing of it is on the screen
}

void MenuEngine::PopAndErase(Menu& menu) {
  if (menu.open.empty()) return;
  EraseSubmenu(*menu.open.back());
  menu.open.pop_back();
}

int MenuEngine::NextEnabled(const Submenu& s, int from, int step) const {
  const int n = static_cast<int>(s.items.size());
  for (int k = 1; k <= n; ++k) {
    // Adding n before the second remainder keeps the index from going negative: with 5 items, one
    // step back from 0 gives -1, then 4. The last round comes back to the starting item, and with
    // none enabled the start is returned.
    int i = ((from + step * k) % n + n) % n;
    if (s.items[i]->enabled) return i;
  }
  return from;
}

int MenuEngine::EdgeEnabled(const Submenu& s, bool fromTop) const {
  const int n = static_cast<int>(s.items.size());
  for (int k = 0; k < n; ++k) {
    int i = fromTop ? k : n - 1 - k;
    if (s.items[i]->enabled) return i;
  }
  return s.current;
}

void MenuEngine::MoveTo(Submenu& s, int index) {
  if (index < 0 || index == s.current) return;
  int old = s.current;
  // Changed before the drawing, since DrawItem compares each index with current to pick the
  // colours.
  s.current = index;
  DrawItem(s, old);
  DrawItem(s, index);
}

void MenuEngine::EraseMenu(Menu& menu, bool reset) {
  while (!menu.open.empty()) PopAndErase(menu);
  menu.drawn = false;
  if (reset) ResetMenu(menu);
}

void MenuEngine::CloseTopLevel(Menu& menu) {
  PopAndErase(menu);
  if (menu.open.empty()) menu.drawn = false;
}

void MenuEngine::HideMenus(Menu& menu, MenuPath& path) {
  // Copied first, because erasing empties the open path. The current items are not reset, so
  // ShowMenus brings back the same highlights.
  path = menu.open;
  EraseMenu(menu, false);
}

void MenuEngine::ShowMenus(Menu& menu, const MenuPath& path) {
  if (error_ || path.empty()) return;
  if (menu.drawn) EraseMenu(menu, false);
  for (Submenu* s : path) PushAndDraw(menu, s);
  menu.drawn = true;
}

void MenuEngine::RedrawMenus(Menu& menu) {
  MenuPath path;
  HideMenus(menu, path);
  ShowMenus(menu, path);
}

void MenuEngine::Forget(Menu& menu) {
  for (Submenu* s : menu.open) {
    // Freed without being restored, as the copies no longer match the screen. Clearing them keeps
    // the Menu destructor from freeing the same memory again.
    machine_.heap.Free(s->under.copy);
    s->under = {};
    machine_.heap.Free(s->bottomRow.copy);
    s->bottomRow = {};
  }
  menu.open.clear();
  menu.drawn = false;
}

void MenuEngine::Repaint(Menu& menu) {
  if (error_ || !menu.drawn) return;
  MenuPath path = menu.open;
  Forget(menu);
  ShowMenus(menu, path);
}

namespace {

// The submenus and item indexes from the root down to the item with `id`.
bool ChainTo(Submenu* s, MenuItemId id, std::vector<std::pair<Submenu*, int>>& chain) {
  if (s == nullptr) return false;
  for (int i = 0; i < static_cast<int>(s->items.size()); ++i) {
    chain.emplace_back(s, i);
    // On success the entries stay in the chain, so it reads from the root to the item; a branch
    // without the item removes what it added.
    if (s->items[i]->id == id || ChainTo(s->items[i]->child, id, chain)) return true;
    chain.pop_back();
  }
  return false;
}

}  // namespace

void MenuEngine::SelectItem(Menu& menu, MenuItemId id) {
  if (error_) return;
  std::vector<std::pair<Submenu*, int>> chain;
  if (!ChainTo(menu.root, id, chain) || !chain.back().first->items[chain.back().second]->enabled) {
    return;
  }
  auto [target, index] = chain.back();
  // When the item's submenu is already the current one, moving the highlight is enough and nothing
  // is erased.
  if (menu.drawn && menu.Current() == target) {
    MoveTo(*target, index);
    return;
  }
  EraseMenu(menu, false);
  // Set for the whole chain before any drawing, because DrawSubmenu takes the highlight from
  // current.
  for (auto [s, i] : chain) s->current = i;
  for (auto [s, i] : chain) PushAndDraw(menu, s);
  menu.drawn = true;
}

}  // namespace korvan
