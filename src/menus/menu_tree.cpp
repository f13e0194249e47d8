// The menu tree with every item's position, label, selection letter, identity and help.
#include "menus/menu_tree.h"

#include "config/program_name.h"
#include "menus/menu_engine.h"
#include "platform/string_helpers.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Builds the menu tree through a sequence of engine calls whose order is the shape of the tree: a
// box opened right after an item becomes that item's submenu, and End returns to the level above.
// BuildMenuTree drives the sequence, with one Build function for each pull-down and a TreeBuilder
// that carries the engine, settings, figures and colours. Live labels come from ItemLabel, while
// the value menus refer to strings that travel with the finished tree. The settings hold
// blank-padded paths during the build and are trimmed at its end.
constexpr MenuFrame kSingleMenuFrame{218, 192, 191, 217, 196, 179};
constexpr int kHelpRow = 25;  // any non-zero value puts the prompts on the bottom row
constexpr const char* kSquare = "\xFE";

// The 1-based place of the selection letter in the label: its first occurrence.
int LetterPos(const std::string& label, char letter) {
  // The search is case-sensitive, which lets a caption mark its letter by capitalising it: 'A' in
  // "save All" gives 6, not the small 'a' at 2. A letter that does not occur gives 0.
  size_t at = label.find(letter);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// The eleven path and name settings, from the conditional defines to the macro file name.
template <typename Fn>
void ForEachPathSetting(Fn fn) {
  // Steps from field to field by a fixed size, so the path fields must lie next to each other in
  // the settings, with the conditional defines first and the macro file name last.
  for (int offset = so::kConditionalDefines; offset <= so::kMacroFileName;
       offset += so::kPathFieldSize) {
    fn(offset);
  }
}

// Holds references only, so the settings, figures and colours must outlive it; in BuildMenuTree
// they do. It keeps no nesting level of its own, so each Box or Bar needs exactly one End, or
// later items land in the wrong submenu.
class TreeBuilder {
 public:
  TreeBuilder(MenuEngine& engine, const Settings& settings, const MenuFigures& figures,
              const MenuColors& colors)
      : engine_(engine), settings_(settings), figures_(figures), colors_(colors) {}

  void Box(int col, int row, int width = 0) {
    engine_.AddSubmenu(col, row, kHelpRow, Orientation::kVertical, kSingleMenuFrame, colors_);
    // The width applies to the submenu just added, so it has to follow AddSubmenu. With 0 no width
    // is set and the engine is left to settle it.
    if (width > 0) engine_.SetMenuWidth(width);
  }
  void Bar() {
    engine_.AddSubmenu(1, 1, kHelpRow, Orientation::kHorizontal, kNoMenuFrame, colors_);
    engine_.SetMenuWidth(80);
  }
  void End() { engine_.EndSubmenu(); }

  // A fixed label; letter 0 means the first character.
  void Item(int pos, const std::string& label, char letter, MenuItemId id,
            const std::string& help) {
    engine_.AddItem(label, pos, letter == 0 ? 1 : LetterPos(label, letter), id, help);
  }
  void Live(int pos, MenuItemId id, char letter, const std::string& help) {
    // An id that ItemLabel does not know would give an empty label. The selection letter is looked
    // up in the finished text, so it must match the caption in ItemLabel in case as well: 'Y'
    // finds place 11 of "macro delaY".
    Item(pos, ItemLabel(id, settings_, figures_).value_or(""), letter, id, help);
  }
  void Ref(int pos, std::string& label, MenuItemId id, const std::string& help) {
    // The item refers to the caller's string instead of taking a text of its own, so the string
    // must live as long as the menu. The selection letter is the first character.
    engine_.AddItemRef(label, pos, 1, id, help);
  }

 private:
  MenuEngine& engine_;
  const Settings& settings_;
  const MenuFigures& figures_;
  const MenuColors& colors_;
};

void BuildFile(TreeBuilder& t) {
  t.Box(1, 2);
  t.Item(1, "Load", 'L', 101, "Load a file");
  t.Item(2, "Pick", 'P', 102, "Choose another window");
  t.Item(3, "Clear", 'C', 104, "Clear the edit buffer");
  t.Item(4, "Save", 'S', 105, "Save the file");
  t.Item(5, "save All", 'A', 106, "Save all changed files");
  t.Item(6, "Write to", 'W', 107, "Write the file to another file");
  t.Item(7, "Dir", 'D', 108, "Display a directory");
  t.Item(8, "dOs shell", 'O', 110, "Run a DOS shell");
  t.Item(9, "eXit", 'X', 111, "Exit the program");
  t.End();
}

void BuildWindow(TreeBuilder& t) {
  t.Box(8, 2);
  t.Item(1, "Open", 'O', 210, "Open another edit buffer");
  t.Item(2, "Close", 'C', 211, "Close an edit buffer and deallocate its memory");
  t.Item(3, "Pick", 'P', 201, "Pick another window");
  t.Item(4, "Next", 'N', 203, "Goto the next open window");
  t.Item(5, "Back", 'B', 204, "Goto the previous open window");
  t.Item(6, "Zoom", 'Z', 205, "Zoom/unzoom the window");
  t.Item(7, "Hide", 'H', 207, "Hide the current window");
  t.Item(8, "Unhide", 'U', 208, "Unhide a hidden window");
  t.End();
}

void BuildSearch(TreeBuilder& t) {
  t.Box(19, 2);
  t.Item(1, "Find...", 'F', 401, "Find text");
  t.Item(2, "fInd block", 'I', 402, "Find the text in the marked block");
  t.Item(3, "fiNd next", 'N', 403, "Find next occurrence");
  t.Item(4, "Replace...", 'R', 404, "Replace text");
  t.Item(5, "rEplace block", 'E', 405, "Replace the text in the marked block");
  t.Item(6, "rePlace next", 'P', 406, "Replace next occurrence");
  t.Item(7, "Goto line", 'G', 407, "Goto line number");
  t.Item(8, "Set marker", 'S', 408, "Set placemarker");
  t.Item(9, "Jump to marker", 'J', 409, "Jump to placemarker");
  t.End();
}

void BuildMacros(TreeBuilder& t) {
  t.Box(25, 2);
  t.Item(1, "Playback", 'P', 1001, "Playback a macro");
  t.Item(2, "Record", 'R', 1002, "Record keystrokes into a macro");
  t.Item(3, "record Off", 'O', 1010, "Stop recording keystrokes");
  t.Item(4, "Load", 'L', 1003, "Load a macro file");
  t.Item(5, "Merge", 'M', 1007, "Merge a macro file into the current macro file");
  t.Item(6, "Save", 'S', 1004, "Save the current macro file");
  // The small 'i' matches the caption as written and gives place 2; 'L' already selects "Load" in
  // this menu.
  t.Item(7, "list", 'i', 1009, "List the macros in the current macro file");
  t.Item(8, "Edit", 'E', 1005, "Edit a macro");
  t.Item(9, "Delete", 'D', 1006, "Delete a macro");
  t.Item(10, "delete All", 'A', 1008, "Delete all macros in memory");
  t.Live(11, 1011, 'Y', "Adjust the delay between keystrokes during a macro playback");
  t.Live(12, 1012, 'T', "Turn macro processing on/off");
  t.End();
}

void BuildCompile(TreeBuilder& t) {
  t.Box(31, 2, 25);
  t.Item(1, "Compile", 'C', 501, "Compile a file (no other units compiled)");
  t.Item(2, "Make", 'M', 502, "Compile all changed units");
  t.Item(3, "Build", 'B', 503, "Compile all units");
  t.Item(4, "Production build", 'P', 504,
         "Build with no debug info generated, and stack and range checking off");
  t.Live(5, 505, 'A', "Write configuration file before compiling");
  t.Live(6, 899, 'F', "Find the source code statement that caused a run-time error");
  t.Live(7, kMainProgramItem, 'I',
         "The program that Make, Build, Run and Debug use from every window");
  t.Item(8, "mEssages", 'E', kBuildMessagesItem,
         "List the errors, warnings, notes and hints of the last build");
  t.End();
}

void BuildCompiler(TreeBuilder& t, MenuValueTexts& v) {
  // The width is four more than the longest label: "Boolean evaluation" with 18 + 3 + 13 makes 34,
  // hence 38. A longer label in ItemLabel calls for a wider box here.
  t.Box(23, 4, 38);
  t.Live(1, 802, 'A', v.alignHelp);
  // This box is the value menu of item 802 above it. Its items 803 and 804 each store one value
  // through kChoices and then relabel 802, and all three share one help text. The other value
  // menus below follow the same pattern.
  t.Box(18, 6);
  t.Ref(1, v.byte, 803, v.alignHelp);
  t.Ref(2, v.word, 804, v.alignHelp);
  t.End();
  t.Live(2, 805, 'B', v.booleanHelp);
  t.Box(9, 7);
  t.Ref(1, v.complete, 806, v.booleanHelp);
  t.Ref(2, v.shortCircuit, 807, v.booleanHelp);
  t.End();
  t.Item(3, "Conditional defines", 'C', 808, "Define conditional symbols");
  t.Item(4, "Debug information", 'D', 810, "Control generation of debug information");
  t.Box(1, 9, 33);
  t.Live(1, 812, 0, "This option must be enabled in order to use Turbo Debugger");
  t.Live(2, 811, 0, "Generate a source code line-number table");
  t.Live(3, 813, 0, "Include debug information for local variables and constants");
  t.End();
  t.Live(5, 814, 'F', "Force all procedures and functions to use the FAR call model");
  t.Live(6, 815, 'I', "Enable input/output error checking");
  t.Item(7, "Memory sizes", 'M', 816, "Set the default memory requirements");
  t.Box(1, 12, 27);
  t.Live(1, 817, 0, "Set the stack size");
  t.Live(2, 818, 0, "Set the minimum required heap size");
  t.Live(3, 819, 0, "Set the maximum heap size");
  t.End();
  t.Item(8, "Numeric processing", 'N', 820, "Determine numeric handling");
  t.Box(1, 13, 32);
  t.Live(1, 821, 0, "Use the 8087 if present, emulate if not");
  t.Live(2, 822, 0, v.numericHelp);
  t.Box(19, 16);
  t.Ref(1, v.x87, 823, v.numericHelp);
  t.Ref(2, v.software, 824, v.numericHelp);
  t.End();
  t.End();
  t.Live(9, 825, 'O', "Generate overlay code (units do not have to be overlayed)");
  t.Live(10, 826, 'R', "Check bounds on arrays, strings, and scalar-type variables");
  t.Live(11, 827, 'S', "Check for stack overflow");
  t.Live(12, 828, 'V', "Enable strict string parameter checking");
  t.End();
}

void BuildLinker(TreeBuilder& t, MenuValueTexts& v) {
  t.Box(36, 5, 25);
  t.Live(1, 830, 0, v.linkHelp);
  t.Box(29, 7);
  t.Ref(1, v.disk, 831, v.linkHelp);
  t.Ref(2, v.memory, 832, v.linkHelp);
  t.End();
  t.Live(2, 833, 0, v.mapHelp);
  t.Box(27, 8);
  t.Ref(1, v.none, 834, v.mapHelp);
  t.Ref(2, v.segments, 835, v.mapHelp);
  t.Ref(3, v.publics, 836, v.mapHelp);
  t.Ref(4, v.detailed, 837, v.mapHelp);
  t.End();
  t.End();
}

void BuildLanguage(TreeBuilder& t, MenuValueTexts& v) {
  t.Box(58, 2);
  t.Item(1, "Compiler", 'C', 801, "Compile options");
  BuildCompiler(t, v);
  t.Item(2, "Linker", 'L', 829, "Link options");
  BuildLinker(t, v);
  t.Item(3, "Directories", 'D', 838, "Directory names");
  t.Box(1, 6, 80);
  const std::string search = "Search current and specified directories for ";
  // Dropping the last 8 characters, "ies for ", leaves "director", so the prompt reads "directory
  // for the config & library files" in the singular.
  t.Live(1, 839, 0, search.substr(0, search.size() - 8) + "y for the config & library files");
  t.Live(2, 840, 0, "Directory for EXE & TPU files (default is directory with source file)");
  t.Live(3, 841, 0, search + "include files");
  t.Live(4, 842, 0, search + "TPU files");
  t.Live(5, 843, 0, search + "OBJ files");
  t.End();
  t.Item(4, "Files", 'F', 850, "File names");
  t.Box(1, 7, 80);
  t.Live(1, 851, 'C', "File name for the command line compiler");
  t.Live(2, 852, 'F', "File name for the configuration file");
  t.Live(3, 853, 'D', "File name for the command line debugger");
  t.Live(4, 844, 'M', "Full path name for COMMAND.COM (required for DOS shells)");
  // This item and the next only show information and are disabled at the end of BuildMenuTree,
  // hence the empty help.
  t.Live(5, 855, 0, "");
  t.Live(6, 854, 0, "");
  t.End();
  t.End();
}

void BuildOptions(TreeBuilder& t) {
  t.Box(51, 2, 27);
  t.Live(1, 901, 'C', "Automatically save the config file before a DOS shell, Run, Debug, or Exit");
  t.Live(2, 902, 'E', "Set file save option");
  t.Box(44, 5);
  // The ids of these three must stay consecutive and in the order of the save option values,
  // because ActOnOptionItem subtracts 981 to get the value.
  t.Item(1, "Auto", 0, 981, "Automatically save the file");
  t.Item(2, "Prompt", 0, 982, "Prompt before saving");
  t.Item(3, "Off", 0, 983, "Don't save the file");
  t.End();
  t.Live(3, 903, 'B', "Make a backup file when saving");
  t.Live(4, 921, 'M', "Automatically save the macro file before exiting");
  t.Item(5, "Write config file", 'W', 931, "Write the Korvan configuration file to disk");
  t.Item(6, "memory Usage", 'U', 907, "Check memory usage");
  t.Box(19, 9, 35);
  t.Live(1, 912, 0, "Swap to EMS/disk before a DOS shell, Compile, Run, or Debug");
  t.Live(2, 930, 0, "Reserve EMS for DOS memory swap (reserved in 16k blocks)");
  t.Live(3, 937, 0, "Amount of DOS memory to reserve for internal program use");
  int pos = 4;
  // The six figures fill rows 4 to 9 in the order listed, below the three settings that can be
  // changed.
  for (MenuItemId id : {910, 935, 939, 952, 979, 977}) t.Live(pos++, id, 0, "");
  t.End();
  t.Item(7, "Screen colors", 'S', 916, "Examine/change the screen colors");
  t.Item(8, "Default screen colors", 'D', 917, "Restore default screen colors");
  t.Item(9, "Type of monitor", 'T', 918, "Monitor options");
  t.Box(32, 12, 22);
  t.Live(1, 919, 0, "Color monitor installed");
  t.Live(2, 920, 0, "Supress \"snow\" on CGA monitors");
  t.Live(3, 943, 0, "Switch between 25 and 43/50 row windows");
  t.End();
  t.Item(10, "View last DOS screen", 'V', 998, "View the last DOS command line screen");
  t.Live(11, kSyntaxColoursItem, 'y', "Show Pascal files in syntax colours");
  t.End();
}

}  // namespace

SelectKeys MenuSelectKeys() {
  SelectKeys keys;
  // The codes stand in the order of the key list in the header, so 145 is Alt-W and 241 is
  // Alt-F10.
  for (int k : {145, 146, 147, 152, 159, 160, 161, 166, 173, 174, 178, 187, 241}) keys.set(k);
  return keys;
}

// The result is a snapshot: a later change to the colour settings reaches the menus only when a
// new set is made and passed to ApplyMenuColors, since each submenu keeps its own colours.
MenuColors MenuColorSet(const Settings& s) {
  MenuColors c;
  c.frame = s.Color(kMenuBorderColor);
  c.header = s.Color(kMenuTitleColor);
  c.normal = s.Color(kNormalMenuColor);
  c.current = s.Color(kSelectedMenuItem);
  c.letter = s.Color(kHighlightedMenu);
  c.help = s.Color(kStatusLineColor);
  c.disabled = s.Color(kNormalBackground);
  c.spare = s.Color(kHighlightedMenu);
  return c;
}

void ApplyMenuColors(Menu& menu, const MenuColors& colors) {
  for (auto& s : menu.submenus) s->colors = colors;
}

MenuTree BuildMenuTree(MenuEngine& engine, Settings& settings, const MenuFigures& figures) {
  // This must come before the first Live call, which measures out the label from the padded text.
  // Until the trims below, the settings carry trailing blanks, so nothing in between should save
  // them or use a path.
  ForEachPathSetting(
      [&](int offset) { settings.SetPath(offset, PadRight(settings.Path(offset), kPathLength)); });
  settings.SetErrorAddress(PadRight(settings.ErrorSegment(), 4),
                           PadRight(settings.ErrorOffset(), 4));
  // The figures are not the caller's to change here, so the blanks go into a copy that serves the
  // build alone.
  MenuFigures padded = figures;
  size_t nameLength = ConfigFileName().size();
  // Makes room for a file name of 12 characters, the longest 8.3 name: a name of 10 adds 2 blanks.
  // The test also keeps the unsigned subtraction from wrapping round for longer names.
  if (nameLength < 12) padded.configFilePath.append(12 - nameLength, ' ');

  MenuTree tree;
  // The texts live on the heap so that their addresses stay the same when the tree is returned or
  // moved; the items added with Ref depend on that.
  tree.texts = std::make_unique<MenuValueTexts>();
  MenuValueTexts& v = *tree.texts;
  MenuColors colors = MenuColorSet(settings);
  tree.menu = engine.NewMenu(MenuSelectKeys());
  TreeBuilder t(engine, settings, padded, colors);
  t.Bar();
  // In the bar the position is a column, and each title starts where the one before it ends: "
  // File " takes 3 to 8, so " Window " starts at 9 and, being 8 long, puts " Edit " at 17. A title
  // of another length shifts all those after it.
  t.Item(3, " File ", 'F', 1,
         std::string("Load/save files ") + kSquare + " DOS commands " + kSquare + " Exit program");
  BuildFile(t);
  t.Item(9, " Window ", 'W', 2, "Change/open/close/zoom windows");
  BuildWindow(t);
  t.Item(17, " Edit ", 'E', 3, "Edit the file");
  t.Item(23, " Search ", 'S', 4, "Find/replace text");
  BuildSearch(t);
  t.Item(31, " Macros ", 'M', 10, "Macros and macro files");
  BuildMacros(t);
  t.Item(39, " Compile ", 'C', 5, "Compile a file");
  BuildCompile(t);
  t.Item(48, " Run ", 'R', 6, "Run a program");
  t.Item(53, " Debug ", 'D', 7, "Debug a program");
  t.Item(60, " Language ", 'L', 8,
         std::string("Compile/link options ") + kSquare + " Directory/file names");
  BuildLanguage(t, v);
  t.Item(70, " Options ", 'O', 9, "Korvan options");
  BuildOptions(t);
  t.End();
  engine.ResetMenu(*tree.menu);

  // The labels already have their width, so the blanks can go. Padding that a setting had before
  // the build is removed as well.
  ForEachPathSetting([&](int offset) { settings.SetPath(offset, Trim(settings.Path(offset))); });
  settings.SetErrorAddress(Trim(settings.ErrorSegment()), Trim(settings.ErrorOffset()));
  for (MenuItemId id : {854, 855, 910, 935, 939, 952, 977, 979}) {
    engine.DisableItem(*tree.menu, id);
  }
  return tree;
}

}  // namespace korvan
