// Building the menu tree and finding and changing its items.
#include "menus/menu_engine.h"

#include <algorithm>

namespace korvan {

// Builds the tree of submenus and items, and finds or changes items in it. NewMenu comes first and
// names the menu being built; AddSubmenu then pushes onto the building stack, items go into the
// submenu on top, and EndSubmenu pops it. The menu owns its submenus, while root, parent and child
// are plain pointers among them. The destructor hands leftover screen copies back to the heap,
// which must therefore outlive the menu.
Menu::~Menu() {
  for (auto& s : submenus) {
    heap.Free(s->under.copy);
    heap.Free(s->bottomRow.copy);
  }
}

MenuEngine::MenuEngine(Machine& machine, std::function<void()> showStatusTag)
    : machine_(machine), showStatusTag_(std::move(showStatusTag)) {}

std::unique_ptr<Menu> MenuEngine::NewMenu(const SelectKeys& selectKeys) {
  auto menu = std::make_unique<Menu>(machine_.heap);
  menu->selectKeys = selectKeys;
  // A plain pointer: the caller owns the menu and must keep it alive while adding to it.
  building_ = menu.get();
  buildStack_.clear();
  return menu;
}

void MenuEngine::Clip(Submenu& s) const {
  s.xh = std::min(s.xh, VideoMemory::kColumns);
  s.yh = std::min(s.yh, machine_.video.Rows());
}

void MenuEngine::AddSubmenu(int xl, int yl, int helpRow, Orientation orientation,
                            const MenuFrame& frame, const MenuColors& colors,
                            std::string_view header) {
  if (error_ || building_ == nullptr) return;
  auto s = std::make_unique<Submenu>();
  s->xl = xl;
  s->yl = yl;
  s->helpRow = helpRow;
  s->orientation = orientation;
  s->frame = frame;
  s->colors = colors;
  s->header = header;
  int b = s->FrameWidth();
  // The size of an empty box. A frame takes two borders and two blanks, so xl 10 gives xh 13;
  // without a frame the width starts at zero.
  s->xh = xl + 4 * b - 1;
  s->yh = yl + 2 * b - (s->Horizontal() ? 0 : 1);
  Clip(*s);
  Submenu* raw = s.get();
  if (building_->root == nullptr) {
    building_->root = raw;
  } else if (!buildStack_.empty() && buildStack_.back()->CurrentItem() != nullptr) {
    raw->parent = buildStack_.back();
    buildStack_.back()->CurrentItem()->child = raw;
  }
  building_->submenus.push_back(std::move(s));
  buildStack_.push_back(raw);
}

void MenuEngine::SetMenuWidth(int width) {
  if (error_ || buildStack_.empty()) return;
  Submenu& s = *buildStack_.back();
  // Replaces the width, even one that earlier items had widened, so it belongs before the first
  // item.
  s.xh = s.xl + width - 1;
  Clip(s);
}

void MenuEngine::AddItemTo(std::unique_ptr<MenuItem> item) {
  if (error_ || buildStack_.empty()) return;
  Submenu& s = *buildStack_.back();
  int b = s.FrameWidth();
  int length = static_cast<int>(item->Label().size());
  if (s.Horizontal()) {
    // Matches the column DrawItem uses: unframed, with xl 1, displayPos 3 and length 4, the text
    // fills columns 3 to 6 and xh becomes 6.
    s.xh = std::max(s.xh, s.xl + 3 * b - 2 + item->displayPos + length);
  } else {
    s.yh = std::max(s.yh, s.yl + item->displayPos + 2 * b - 1);
    s.xh = std::max(s.xh, s.xl + length + 4 * b - 1);
  }
  Clip(s);
  // The new item goes after the current one and becomes current itself. AddSubmenu relies on this
  // to hang a child on the item added last; the last item stays current until ResetMenu.
  s.items.insert(s.items.begin() + (s.current + 1), std::move(item));
  ++s.current;
}

void MenuEngine::AddItem(std::string_view label, int displayPos, int selectPos, MenuItemId id,
                         std::string_view help) {
  auto item = std::make_unique<MenuItem>();
  item->displayPos = displayPos;
  item->selectPos = selectPos;
  item->id = id;
  item->ownLabel = label;
  item->ownHelp = help;
  AddItemTo(std::move(item));
}

void MenuEngine::AddItemRef(std::string& label, int displayPos, int selectPos, MenuItemId id,
                            const std::string& help) {
  auto item = std::make_unique<MenuItem>();
  item->displayPos = displayPos;
  item->selectPos = selectPos;
  item->id = id;
  item->labelRef = &label;
  item->helpRef = &help;
  AddItemTo(std::move(item));
}

void MenuEngine::EndSubmenu() {
  if (!buildStack_.empty()) buildStack_.pop_back();
}

void MenuEngine::ResetMenu(Menu& menu) {
  if (error_) return;
  for (auto& s : menu.submenus) s->current = s->items.empty() ? -1 : 0;
}

namespace {

// Stops at the first match, so with a repeated id the later item cannot be reached by it.
MenuItem* Find(const Submenu* s, MenuItemId id) {
  if (s == nullptr) return nullptr;
  for (const auto& item : s->items) {
    if (item->id == id) return item.get();
    if (MenuItem* found = Find(item->child, id)) return found;
  }
  return nullptr;
}

}  // namespace

MenuItem* MenuEngine::FindItem(const Menu& menu, MenuItemId id) const {
  return Find(menu.root, id);
}

bool MenuEngine::SetItemLabel(Menu& menu, MenuItemId id, std::string_view text) {
  if (error_) return false;
  MenuItem* item = FindItem(menu, id);
  if (item == nullptr) return false;
  std::string& label = item->Label();
  std::string fitted(text.substr(0, std::min(text.size(), label.size())));
  // The box was sized from the old label, so the length must not change: "On" put into a label of
  // 5 becomes "On" and three blanks.
  fitted.resize(label.size(), ' ');
  label = fitted;
  return true;
}

void MenuEngine::DisableItem(Menu& menu, MenuItemId id) {
  if (error_) return;
  // Just the flag changes; the screen shows it the next time the item is drawn.
  if (MenuItem* item = FindItem(menu, id)) item->enabled = false;
}

}  // namespace korvan
