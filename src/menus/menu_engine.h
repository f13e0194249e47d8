// The menu engine: builds a menu tree, draws it and runs a choice in it. Menus stay drawn
// between two choices, so the command loop can act and come back to the same place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menu.h"
#include "platform/machine.h"

namespace korvan {

class MenuEngine {
 public:
  // `showStatusTag` writes the status tag over the bottom row after a help prompt.
  MenuEngine(Machine& machine, std::function<void()> showStatusTag);

  // Set when a screen copy could not be made; from then on nothing is done, and MenuChoice
  // returns 0 with key 0.
  bool Error() const { return error_; }
  // The shortage has been reported: the next operation tries again, as memory may be back.
  void ClearError() { error_ = false; }

  // Building: items go into the submenu on top of the building stack.
  std::unique_ptr<Menu> NewMenu(const SelectKeys& selectKeys);
  // The first submenu is the root; each later one becomes the child of the last item added to
  // the submenu on top of the stack. Pre: after NewMenu; a later one needs that item.
  void AddSubmenu(int xl, int yl, int helpRow, Orientation orientation, const MenuFrame& frame,
                  const MenuColors& colors, std::string_view header = {});
  // A minimum width for the submenu on top; items may widen it further.
  void SetMenuWidth(int width);
  void AddItem(std::string_view label, int displayPos, int selectPos, MenuItemId id,
               std::string_view help);
  // The item shows the caller's texts, which must outlive the menu.
  void AddItemRef(std::string& label, int displayPos, int selectPos, MenuItemId id,
                  const std::string& help);
  void EndSubmenu();
  // In every submenu the first item becomes current.
  void ResetMenu(Menu& menu);

  // Runs a choice: the identity of the item chosen, 0 when none; `key` the key value that
  // ended it (13 for Enter and letters, 27 for Esc on the bar, or a select key).
  MenuItemId MenuChoice(Menu& menu, int& key);
  void EraseMenu(Menu& menu, bool reset);
  void CloseTopLevel(Menu& menu);
  void HideMenus(Menu& menu, MenuPath& path);
  void ShowMenus(Menu& menu, const MenuPath& path);
  void RedrawMenus(Menu& menu);
  // The screen under the open menus was drawn over (an edit run): their copies of it are
  // dropped, and they are drawn again over the screen as it is now.
  void Repaint(Menu& menu);
  // The screen under the open menus was drawn over and they are no longer on it: their copies
  // are dropped and the next choice or SelectItem draws them afresh.
  void Forget(Menu& menu);
  // Highlights the item, opening the submenus on the way to it; nothing for an unknown or
  // disabled item.
  void SelectItem(Menu& menu, MenuItemId id);
  // Keeps the label's length: a shorter text is padded with blanks, a longer one cut. The
  // menus are not redrawn. False when there is no such item.
  bool SetItemLabel(Menu& menu, MenuItemId id, std::string_view text);
  void DisableItem(Menu& menu, MenuItemId id);
  // Depth first in item order, children before the items that follow.
  MenuItem* FindItem(const Menu& menu, MenuItemId id) const;

 private:
  enum class Command {
    kNone,
    kUp,
    kDown,
    kLeft,
    kRight,
    kHelp,
    kFirst,
    kLast,
    kEscape,
    kChoose,
    kLetter
  };

  void AddItemTo(std::unique_ptr<MenuItem> item);
  void Clip(Submenu& s) const;

  void DrawSubmenu(Submenu& s);
  void EraseSubmenu(Submenu& s);
  void DrawItem(const Submenu& s, int index);
  void PushAndDraw(Menu& menu, Submenu* s);
  void PopAndErase(Menu& menu);
  void MoveTo(Submenu& s, int index);
  int NextEnabled(const Submenu& s, int from, int step) const;
  int EdgeEnabled(const Submenu& s, bool fromTop) const;

  Command ReadCommand(int& key);

  Machine& machine_;
  std::function<void()> showStatusTag_;
  bool error_ = false;
  Menu* building_ = nullptr;
  std::vector<Submenu*> buildStack_;
};

}  // namespace korvan
