// The live labels: their texts for settings and figures, the widths they keep, and the padding
// of the path settings while the tree is built.
#include "menus/menu_labels.h"

#include <gtest/gtest.h>

#include <functional>

#include "menus/menu_fixture.h"

namespace korvan {
namespace {

namespace so = settings_offset;
using testing::MenuFixture;

// Each case starts from freshly loaded defaults, applies its change, if it has one, and compares
// the whole label, blanks included.
TEST(MenuLabels, TextsForSettingsAndFigures) {
  struct Case {
    MenuItemId id;
    std::function<void(Settings&, MenuFigures&)> set;
    std::string label;
  };
  // Shorter values are padded to the width of the longest one: "Complete" (8 letters) gets five
  // blanks to match "Short circuit" (13).
  const std::vector<Case> cases = {
      {505, nullptr, "Auto config file  On "},
      {802, nullptr, "Align data           Byte"},
      {802, [](Settings& s, MenuFigures&) { s.SetFlag(so::kAlignData, true); },
       "Align data           Word"},
      {805, nullptr, "Boolean evaluation   Short circuit"},
      {805, [](Settings& s, MenuFigures&) { s.SetFlag(so::kBooleanEvaluation, true); },
       "Boolean evaluation   Complete     "},
      {815, nullptr, "I/O checking         Off"},
      {817, nullptr, "Stack size        16384"},
      {818, [](Settings& s, MenuFigures&) { s.SetLowHeapLimit(7); }, "Low heap limit        7"},
      {819, nullptr, "High heap limit  655360"},
      {822, nullptr, "Numeric processing  Software"},
      {830, nullptr, "Link buffer  Disk  "},
      {833, [](Settings& s, MenuFigures&) { s.SetMapFile(3); }, "Map file     Publics "},
      {833, [](Settings& s, MenuFigures&) { s.SetMapFile(9); }, "Map file     None    "},
      {844, nullptr, "command.coM path   : \\COMMAND.COM"},
      {852, nullptr, "conFigure file name: TPC.CFG"},
      {855, nullptr, "Macro file name    : KORVAN.MAC"},
      {854, [](Settings&, MenuFigures& f) { f.configFilePath = "C:\\WORK\\KORVAN.CFG"; },
       "Korvan config file : C:\\WORK\\KORVAN.CFG"},
      {899, nullptr, "Find error        Off"},
      {899,
       [](Settings& s, MenuFigures&) {
         // The address shows only while this flag is on; otherwise the label says Off, as in the
         // case before. Both forms are 21 characters wide.
         s.SetFlag(so::kFindRuntimeError, true);
         s.SetErrorAddress("3B0A", "0CF6");
       },
       "Find error  3B0A:0CF6"},
      {902, nullptr, "Edit file save      Auto  "},
      {902,
       [](Settings& s, MenuFigures&) {
         // Window 4 is made current first because the label follows the current window's option,
         // not that of a fixed window.
         s.SetCurrentWindow(4);
         s.Window(4).SetSaveOption(kSavePrompt);
       },
       "Edit file save      Prompt"},
      {903, [](Settings& s, MenuFigures&) { s.Window(1).SetMakeBackup(false); },
       "Backup file         Off"},
      {910, [](Settings&, MenuFigures& f) { f.dosBuffersOpen = 3; }, "DOS buffers open       3 "},
      {937, nullptr, "Working memory         16384"},
      {939, [](Settings&, MenuFigures& f) { f.buffersOpen = 12; }, "Total buffers open     12"},
      {943, nullptr, "43/50 rows     On "},
      {952, [](Settings&, MenuFigures& f) { f.swapImageBytes = 412000; },
       "EMS/Disk swap size     412000"},
      {977, [](Settings&, MenuFigures& f) { f.bufferCapacity = 65504; },
       "Edit buffer size       65504"},
      {979, [](Settings&, MenuFigures& f) { f.swapPages = 13; }, "EMS reserved for swap  0     "},
      {979,
       [](Settings& s, MenuFigures& f) {
         f.swapPages = 13;
         // With the flag on, the pages count at 16 KB each: 13 * 16384 = 212992. The case above
         // has the same 13 pages but shows 0, as the flag is off.
         s.SetFlag(so::kReserveEmsForSwap, true);
       },
       "EMS reserved for swap  212992"},
      {1011, nullptr, "macro delaY  0  "},
      {1012, nullptr, "Turn on/off  On "},
  };
  for (const Case& c : cases) {
    Settings s;
    s.LoadDefaults(true, true);
    MenuFigures figures;
    if (c.set) c.set(s, figures);
    // A missing label becomes "(none)", so it fails as an ordinary mismatch that names the item.
    EXPECT_EQ(ItemLabel(c.id, s, figures).value_or("(none)"), c.label) << c.id;
  }
  Settings s;
  // Items without a live text give an empty optional, not an empty string.
  EXPECT_FALSE(ItemLabel(101, s, {}).has_value());
  EXPECT_FALSE(ItemLabel(808, s, {}).has_value());
}

// A refresh writes into the width the label was built with, so "Off" after "Prompt" must be padded
// to six columns or letters of the old value would stay behind.
TEST(MenuLabels, RefreshedLabelsKeepTheirWidth) {
  MenuFixture f;
  f.settings.Window(1).SetSaveOption(kSavePrompt);
  RefreshWindowLabels(f.engine, f.menu(), f.settings, f.figures);
  EXPECT_EQ(f.engine.FindItem(f.menu(), 902)->Label(), "Edit file save      Prompt");
  f.settings.Window(1).SetSaveOption(kSaveOff);
  RefreshWindowLabels(f.engine, f.menu(), f.settings, f.figures);
  EXPECT_EQ(f.engine.FindItem(f.menu(), 902)->Label(), "Edit file save      Off   ");
  // The figures of the memory menu.
  f.figures.dosBuffersOpen = 21;
  RefreshBufferFigures(f.engine, f.menu(), f.settings, f.figures);
  EXPECT_EQ(f.engine.FindItem(f.menu(), 910)->Label(), "DOS buffers open       21");
  // 910 is an information item and cannot be selected itself, so its enabled neighbour 937 is used
  // to open the box that shows it.
  f.engine.SelectItem(f.menu(), 937);
  EXPECT_EQ(f.Chars(13, 21, 25), "DOS buffers open       21");
}

// The width of a label is fixed when the tree is built. Without the extra room, a default as short
// as "TPC.EXE" would cut off every longer path set later.
TEST(MenuLabels, PathLabelsAreBuiltWideEnoughForAnyValue) {
  MenuFixture f;
  // The settings are trimmed again after building...
  EXPECT_EQ(f.settings.Path(so::kTurboDirectory), "");
  EXPECT_EQ(f.settings.Path(so::kCompilerFileName), "TPC.EXE");
  EXPECT_EQ(f.settings.ErrorSegment(), "0000");
  // ...but the labels have room for 76 characters.
  for (MenuItemId id : {839, 840, 841, 842, 843, 844, 851, 852, 853, 855}) {
    // 21 is the caption up to and including the colon and its blank.
    EXPECT_EQ(f.engine.FindItem(f.menu(), id)->Label().size(), 21u + 76u) << id;
  }
  // This path comes from the figures, not the settings, and gets no 76 columns: 13 characters and
  // two blanks.
  EXPECT_EQ(f.engine.FindItem(f.menu(), 854)->Label(), "Korvan config file : C:\\KORVAN.CFG  ");
  // 3 + 73 = 76 characters fill the field exactly, so nothing is cut or padded.
  const std::string longPath = "C:\\" + std::string(73, 'D');
  f.settings.SetPath(so::kUnitDirectories, longPath);
  RefreshAllLabels(f.engine, f.menu(), f.settings, f.figures);
  EXPECT_EQ(f.engine.FindItem(f.menu(), 842)->Label(), "Unit directories   : " + longPath);
  // A short stored address still gets a label of full width, "Find error" and 11 more.
  f.settings.SetFlag(so::kFindRuntimeError, true);
  f.settings.SetErrorAddress("B", "C");
  RefreshLabel(f.engine, f.menu(), 899, f.settings, f.figures);
  // "B:C" takes three of the nine columns of a full address such as 0000:0000; six blanks fill the
  // rest.
  EXPECT_EQ(f.engine.FindItem(f.menu(), 899)->Label(), "Find error  B:C      ");
  // The Directories box spans the screen and keeps its right border.
  f.engine.SelectItem(f.menu(), 842);
  EXPECT_EQ(f.Chars(10, 1, 25), "\xB3 Unit directories   : C:");
  // The label starts in column 3 and is 97 characters long, so it has to be clipped before the
  // border in column 80.
  EXPECT_EQ(f.Chars(10, 80, 1), "\xB3");
  EXPECT_EQ(f.Chars(6, 80, 1), "\xBF");
}

TEST(MenuLabels, ColourSetComesFromTheColourSettings) {
  MenuFixture f;
  f.settings.SetColor(kSelectedMenuItem, 0x4E);
  f.settings.SetColor(kStatusLineColor, 0x2F);
  // The tree was built with the default colours, so the new ones must be applied to it before
  // SelectItem draws the box.
  ApplyMenuColors(f.menu(), MenuColorSet(f.settings));
  f.engine.SelectItem(f.menu(), 402);
  EXPECT_EQ(f.Attr(4, 20), 0x4E);
  EXPECT_EQ(f.Attr(25, 40), 0x2F);
  // An item that is not current keeps the normal colour, which was not changed.
  EXPECT_EQ(f.Attr(3, 20), 54);
  EXPECT_EQ(f.Attr(3, 19), 54);  // border
}

}  // namespace
}  // namespace korvan
