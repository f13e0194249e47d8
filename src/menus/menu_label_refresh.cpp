// Rebuilding the live labels in the menu tree when their settings or figures change.
#include "menus/menu_engine.h"
#include "menus/menu_labels.h"

namespace korvan {
namespace {

// Writes fresh label texts into the menu tree from the settings and figures the caller passes in.
// The refresh functions hand item ids to RefreshLabel, which gets the text from ItemLabel and
// gives it to the engine; they differ in which ids they go through. None of them calls
// RedrawMenus, so that is left to the caller. The table holds the ids that ItemLabel has a text
// for: an id with a case there but no entry here is passed over by RefreshAllLabels.
constexpr MenuItemId kLiveItems[] = {505,
                                     kMainProgramItem,
                                     802,
                                     805,
                                     811,
                                     812,
                                     813,
                                     814,
                                     815,
                                     817,
                                     818,
                                     819,
                                     821,
                                     822,
                                     825,
                                     826,
                                     827,
                                     828,
                                     830,
                                     833,
                                     839,
                                     840,
                                     841,
                                     842,
                                     843,
                                     844,
                                     851,
                                     852,
                                     853,
                                     854,
                                     855,
                                     899,
                                     901,
                                     902,
                                     903,
                                     910,
                                     912,
                                     919,
                                     920,
                                     921,
                                     930,
                                     935,
                                     937,
                                     939,
                                     943,
                                     952,
                                     977,
                                     979,
                                     1011,
                                     1012,
                                     kSyntaxColoursItem};

}  // namespace

void RefreshLabel(MenuEngine& engine, Menu& menu, MenuItemId id, const Settings& settings,
                  const MenuFigures& figures) {
  // An id with a fixed label yields no text and leaves the item as it is, so a caller may pass an
  // id without knowing whether its label is live.
  if (std::optional<std::string> label = ItemLabel(id, settings, figures)) {
    engine.SetItemLabel(menu, id, *label);
  }
}

void RefreshWindowLabels(MenuEngine& engine, Menu& menu, const Settings& settings,
                         const MenuFigures& figures) {
  // Both texts come from the current window's own values in the settings, so they go stale when
  // another window becomes current as well as when a value is edited.
  for (MenuItemId id : {902, 903}) RefreshLabel(engine, menu, id, settings, figures);
}

void RefreshBufferFigures(MenuEngine& engine, Menu& menu, const Settings& settings,
                          const MenuFigures& figures) {
  // 979 belongs here because it depends on the reserve flag and swapPages; 952 is left out because
  // its figure is measured at start-up.
  for (MenuItemId id : {910, 935, 939, 977, 979}) {
    RefreshLabel(engine, menu, id, settings, figures);
  }
}

void RefreshAllLabels(MenuEngine& engine, Menu& menu, const Settings& settings,
                      const MenuFigures& figures) {
  for (MenuItemId id : kLiveItems) RefreshLabel(engine, menu, id, settings, figures);
}

}  // namespace korvan
