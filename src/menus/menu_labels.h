// The live labels of the menu items that show a setting or a figure, and their refresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/settings.h"
#include "menus/menu.h"

namespace korvan {

class MenuEngine;

// The Compile menu's last item: the main program, its name or "Off".
inline constexpr MenuItemId kMainProgramItem = 506;
// After it: the list of the last build's messages.
inline constexpr MenuItemId kBuildMessagesItem = 507;

// The figures some labels show besides the settings; the window table and start-up fill them.
struct MenuFigures {
  int dosBuffersOpen = 0;
  int emsBuffersOpen = 0;
  int buffersOpen = 0;
  uint32_t swapImageBytes = 0;  // the program image size measured at start-up
  uint32_t bufferCapacity = 0;  // the edit buffer capacity noted at start-up
  uint32_t swapPages = 0;
  std::string configFilePath;  // the configuration file name completed to a full path
  std::string mainProgram;     // the main program's full name; empty when none is set
  bool syntaxColours = false;  // KORVAN.INI's "syntax colours"
};

// "On " or "Off": three characters either way.
std::string OnOff(bool on);

// The label of a live item; nothing for an item whose label is fixed.
std::optional<std::string> ItemLabel(MenuItemId id, const Settings& settings,
                                     const MenuFigures& figures);

// Rebuilds one live item's label in place, keeping its width.
void RefreshLabel(MenuEngine& engine, Menu& menu, MenuItemId id, const Settings& settings,
                  const MenuFigures& figures);
// After every choice: the save option and backup of the current window.
void RefreshWindowLabels(MenuEngine& engine, Menu& menu, const Settings& settings,
                         const MenuFigures& figures);
// After windows open or close, the swap settings change, and before working memory is entered.
void RefreshBufferFigures(MenuEngine& engine, Menu& menu, const Settings& settings,
                          const MenuFigures& figures);
// Every live item.
void RefreshAllLabels(MenuEngine& engine, Menu& menu, const Settings& settings,
                      const MenuFigures& figures);

}  // namespace korvan
