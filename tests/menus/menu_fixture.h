// A headless machine with the user-interface services and the program's menu tree on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "menus/menu_engine.h"
#include "menus/menu_tree.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan::testing {

inline MachineConfig MenuMachineConfig() {
  MachineConfig c;
  c.heapBytes = 256 * 1024;
  return c;
}

// The machine and services without a tree, for menus a test builds itself.
struct MenuRig {
  MenuRig() {
    UiInit(ui);
    settings.LoadDefaults(true, true);
  }
  std::string Chars(int row, int col, int count) const {
    return machine.video.ReadChars(row, col, count);
  }
  uint8_t Attr(int row, int col) const { return machine.video.At(row, col).attr; }
  // Runs a choice with `keys` typed; `key` gets the key value that ended it.
  MenuItemId Choose(Menu& menu, std::initializer_list<KeyStroke> keys, int& key) {
    host.Keys(keys);
    return engine.MenuChoice(menu, key);
  }

  HeadlessHost host;
  Machine machine{host, MenuMachineConfig()};
  Settings settings;
  Ui ui{machine, settings};
  MenuEngine engine{machine, [this] { ShowStatusTag(ui); }};
};

struct MenuFixture : MenuRig {
  MenuFixture() {
    figures.configFilePath = "C:\\KORVAN.CFG";
    tree = BuildMenuTree(engine, settings, figures);
  }
  Menu& menu() { return *tree.menu; }
  MenuItemId Choose(std::initializer_list<KeyStroke> keys, int& key) {
    return MenuRig::Choose(menu(), keys, key);
  }

  MenuFigures figures;
  MenuTree tree;
};

inline constexpr KeyStroke kAltX = 0x2D00;
inline constexpr KeyStroke kAltF10 = 0x7100;
inline constexpr KeyStroke kCtrlQ = 0x1011;

}  // namespace korvan::testing
