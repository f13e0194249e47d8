// The menu data: a tree of submenus (the bar and its pull-downs) and their items, with the
// stack of open submenus and the select keys that end a choice at once.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video_memory.h"

namespace korvan {

class HeapArena;

// Bar items 1 to 10, item n of bar item k's pull-down k * 100 + n, options up to 998, the
// Macros items 1001 to 1012; 0 is no item.
using MenuItemId = int32_t;

// The Options menu's last item, beyond the items of the configuration image.
inline constexpr MenuItemId kSyntaxColoursItem = 944;

enum class Orientation : uint8_t { kVertical = 0, kHorizontal = 1 };

// Top-left, bottom-left, top-right, bottom-right, horizontal, vertical; all FFh: no frame.
using MenuFrame = std::array<uint8_t, 6>;
inline constexpr MenuFrame kNoMenuFrame{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Frame, header, normal item, current item, selection letter, help prompt, disabled item, and
// a byte carried along unused.
struct MenuColors {
  uint8_t frame = 0x07, header = 0x07, normal = 0x07, current = 0x70, letter = 0x0F, help = 0x70,
          disabled = 0x07, spare = 0x07;
};

// Key values of a choice: the character code, or the scan code + 128 for an extended key.
using SelectKeys = std::bitset<256>;

struct Submenu;

struct MenuItem {
  int displayPos = 0;  // line in a vertical box, column offset along a bar
  int selectPos = 0;   // 1-based index of the selection letter in the label; 0 for none
  MenuItemId id = 0;
  // Owned copies, or the caller's texts when the item was added by reference.
  std::string ownLabel, ownHelp;
  std::string* labelRef = nullptr;
  const std::string* helpRef = nullptr;
  Submenu* child = nullptr;
  bool enabled = true;

  std::string& Label() { return labelRef ? *labelRef : ownLabel; }
  const std::string& Label() const { return labelRef ? *labelRef : ownLabel; }
  const std::string& Help() const { return helpRef ? *helpRef : ownHelp; }
};

struct Submenu {
  int xl = 1, yl = 1, xh = 1, yh = 1;  // the whole box, frame included, host positions
  int helpRow = 0;                     // non-zero: help prompts on the bottom row
  Orientation orientation = Orientation::kVertical;
  MenuFrame frame = kNoMenuFrame;
  MenuColors colors;
  std::string header;
  std::vector<std::unique_ptr<MenuItem>> items;  // in display order
  int current = -1;                              // index into items; -1 when there are none
  Submenu* parent = nullptr;
  SavedRect under;      // the screen under the box while it is drawn
  SavedRect bottomRow;  // the bottom row while the help prompts cover it

  bool Framed() const { return frame != kNoMenuFrame; }
  int FrameWidth() const { return Framed() ? 1 : 0; }
  bool Horizontal() const { return orientation == Orientation::kHorizontal; }
  MenuItem* CurrentItem() const { return current >= 0 ? items[current].get() : nullptr; }
};

struct Menu {
  explicit Menu(HeapArena& arena) : heap(arena) {}
  // Gives back the screen copies of submenus still drawn.
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  HeapArena& heap;
  std::vector<std::unique_ptr<Submenu>> submenus;  // every submenu of the tree; the first is root
  Submenu* root = nullptr;
  std::vector<Submenu*> open;  // the open submenus from the root to the current one
  SelectKeys selectKeys;
  bool drawn = false;

  Submenu* Current() const { return open.empty() ? nullptr : open.back(); }
};

// The open submenus as HideMenus remembers them.
using MenuPath = std::vector<Submenu*>;

}  // namespace korvan
