// The texts and column widths of the command cards.
#include "help/command_cards.h"

#include <span>

#include "platform/string_helpers.h"

namespace korvan {
namespace {

// How an entry's key stands in its line: in the key columns; filling the first-key field with
// ten blanks after it, a column short of the other lines (the markers); at the line's end.
enum class KeyPlace { kColumns, kMarker, kLineEnd };

// The texts are turned into std::string, so none may be null: a key that does not exist is "".
// `otherKey` is read only for a kColumns entry on a card whose key width is not 0; anywhere else a
// text put there would not show.
struct Entry {
  const char* command;
  const char* key;
  const char* otherKey;
  KeyPlace place = KeyPlace::kColumns;
};

// `entries` only views its table, which therefore has to be a namespace-scope array that lives as
// long as the program. On the cards with two key columns `lineWidth` is both field widths plus the
// longest second key: for " Cursor" 20 + 13 + 12 for <Ctrl-Right> gives 45. A longer key needs the
// widths worked out again.
struct Card {
  const char* name;
  int commandWidth, keyWidth, lineWidth;
  std::span<const Entry> entries;
};

constexpr Entry kCursor[] = {
    {"Character left", "<Ctrl-S>", "<Left>"},
    {"Character right", "<Ctrl-D>", "<Right>"},
    {"Word left", "<Ctrl-A>", "<Ctrl-Left>"},
    {"Word right", "<Ctrl-F>", "<Ctrl-Right>"},
    {"Line up", "<Ctrl-E>", "<Up>"},
    {"Line down", "<Ctrl-X>", "<Dn>"},
    {"Scroll up", "<Ctrl-W>", ""},
    {"Scroll down", "<Ctrl-Z>", ""},
    {"Page up", "<Ctrl-R>", "<PgUp>"},
    {"Page down", "<Ctrl-C>", "<PgDn>"},
    {"Tab", "<Ctrl-I>", "<Tab>"},
};

constexpr Entry kExtendedCursor[] = {
    {"Beginning of line", "<Ctrl-Q><S>", "<Home>"},
    {"End of line", "<Ctrl-Q><D>", "<End>"},
    {"Top of screen", "<Ctrl-Q><E>", "<Ctrl-Home>"},
    {"Bottom of screen", "<Ctrl-Q><X>", "<Ctrl-End>"},
    {"Top of file", "<Ctrl-Q><R>", "<Ctrl-PgUp>"},
    {"Bottom of file", "<Ctrl-Q><C>", "<Ctrl-PgDn>"},
    {"Beginning of block", "<Ctrl-Q><B>", ""},
    {"End of block", "<Ctrl-Q><K>", ""},
    {"Previous position", "<Ctrl-Q><P>", ""},
    {"Goto line number", "<Alt-W><G>", ""},
    {"Set marker 0..9", "<Ctrl-K><0>..<9>", "", KeyPlace::kMarker},
    {"Goto marker 0..9", "<Ctrl-Q><0>..<9>", "", KeyPlace::kMarker},
};

// Some commands stand on more than one card: "Clear edit buffer" is also under File, "Undo line
// changes" and "Toggle insert/overwrite" also under Miscellaneous. Each card has its own copy of
// the text, so a changed key must be changed in each.
constexpr Entry kDeleteText[] = {
    {"Delete line", "<Ctrl-Y>", ""},
    {"Delete to end of line", "<Ctrl-Q><Y>", ""},
    {"Delete word right", "<Ctrl-T>", ""},
    {"Delete character", "<Ctrl-G>", "<Delete>"},
    {"Delete left character", "<Ctrl-H>", "<Backspace>"},
    {"Clear edit buffer", "<Alt-F><C>", ""},
    {"Toggle insert/overwrite", "<Ctrl-V>", "<Insert>"},
    {"Undo line changes", "<Ctrl-Q><L>", ""},
    {"Undo last change", "<Alt-Backspace>", ""},
    {"Redo undone change", "<Ctrl-^>", ""},
};

// The two copies between windows use kLineEnd, which sets <F7> and <F8> flush right at offset 51
// of the 55 columns, apart from the <Ctrl-K> keys that start at 35.
constexpr Entry kBlock[] = {
    {"Mark beginning of block", "<Ctrl-K><B>", ""},
    {"Mark end of block", "<Ctrl-K><K>", ""},
    {"Mark current word", "<Ctrl-K><T>", ""},
    {"Goto beginning of block", "<Ctrl-Q><B>", ""},
    {"Goto end of block", "<Ctrl-Q><K>", ""},
    {"Toggle block display", "<Ctrl-K><H>", ""},
    {"Copy block from within window", "<Ctrl-K><C>", ""},
    {"Copy block from another window", "<F7>", "", KeyPlace::kLineEnd},
    {"Move block from within window", "<Ctrl-K><V>", ""},
    {"Move block from another window", "<F8>", "", KeyPlace::kLineEnd},
    {"Delete block", "<Ctrl-K><Y>", ""},
    {"Print marked block", "<Ctrl-K><P>", ""},
    {"Write block to file", "<Ctrl-K><W>", ""},
};

// A command without a first key keeps "" there, so that its <Alt-S> key still lands in the second
// column, at offset 44.
constexpr Entry kFindReplace[] = {
    {"Find text", "<Ctrl-Q><F>", "<Alt-S><F>"},
    {"Find marked block text", "", "<Alt-S><I>"},
    {"Find next occurrence", "<Ctrl-L>", "<Alt-S><N>"},
    {"Replace text", "<Ctrl-Q><A>", "<Alt-S><R>"},
    {"Replace marked text", "", "<Alt-S><E>"},
    {"Replace next occurrence", "<Ctrl-L>", "<Alt-S><P>"},
};

constexpr Entry kFile[] = {
    {"Load a new file", "<Alt-F><L>", "<F3>"},
    {"Load file at cursor position", "<Ctrl-K><R>", ""},
    {"Save file", "<Alt-F><S>", "<F2>"},
    {"Save all files", "<Alt-F><A>", ""},
    {"Write to another file", "<Alt-F><W>", ""},
    {"Write block to file", "<Ctrl-K><W>", ""},
    {"Pick another file window", "<Alt-F><P>", "<Alt-W><P>"},
    {"Clear edit buffer", "<Alt-F><C>", ""},
    {"Display file directory", "<Alt-F><D>", ""},
};

constexpr Entry kWindow[] = {
    {"Open another window", "<Alt-W><O>", "<F4>"},
    {"Close current window", "<Alt-W><C>", ""},
    {"Pick another window", "<Alt-W><P>", "<Alt-F><P>"},
    {"Next open window", "<Alt-W><N>", "<F6>"},
    {"Back one window", "<Alt-W><B>", ""},
    {"Zoom/unzoom window", "<Alt-W><Z>", "<F5>"},
    {"Hide window", "<Alt-W><H>", ""},
    {"Unhide window", "<Alt-W><U>", ""},
};

// Two entries share a source line here, but each becomes a card line of its own, in reading order:
// Compile, Debug, Edit, File.
constexpr Entry kMenu[] = {
    {"Compile menu", "<Alt-C>", ""},  {"Debug menu", "<Alt-D>", ""},
    {"Edit menu", "<Alt-E>", ""},     {"File menu", "<Alt-F>", ""},
    {"Language menu", "<Alt-L>", ""}, {"Macros menu", "<Alt-M>", ""},
    {"Options menu", "<Alt-O>", ""},  {"Run menu", "<Alt-R>", ""},
    {"Search menu", "<Alt-S>", ""},   {"Window menu", "<Alt-W>", ""},
};

constexpr Entry kTable[] = {
    {"ASCII table", "<Alt-A>", ""},
    {"Extended key code table", "<Alt-K>", ""},
};

constexpr Entry kMiscellaneous[] = {
    {"Undo line changes", "<Ctrl-Q><L>", ""}, {"Toggle insert/overwrite", "<Ctrl-V>", "<Insert>"},
    {"Toggle autoindent", "<Ctrl-Q><I>", ""}, {"Toggle fixed tabs", "<Ctrl-O><T>", ""},
    {"Insert control char", "<Ctrl-P>", ""},  {"New line", "<Ctrl-M>", ""},
    {"Insert line", "<Ctrl-N>", ""},          {"Exit Korvan", "<Alt-X>", ""},
};

// A key width of 0: the card has one key column and the key follows the command field.
constexpr Card kCards[kCommandSections] = {
    {" Cursor", 20, 13, 45, kCursor},
    {" Extended cursor", 22, 16, 49, kExtendedCursor},
    {" Delete text", 28, 16, 55, kDeleteText},
    {" Block", 35, 0, 55, kBlock},
    {" Find and replace", 28, 16, 54, kFindReplace},
    {" File", 33, 16, 59, kFile},
    {" Window", 25, 15, 50, kWindow},
    {" Menu", 18, 0, 25, kMenu},
    {" Table", 28, 0, 35, kTable},
    {" Miscellaneous", 28, 16, 52, kMiscellaneous},
};

// The special places are tested first because they bypass the ordinary columns; whatever is left
// is laid out by the card's key width.
std::string EntryLine(const Card& card, const Entry& entry) {
  const std::string command = entry.command;
  const std::string key = entry.key;
  // The marker keys are 16 characters and fill the key field of " Extended cursor" completely, so
  // the line comes to 22 + 16 + 10 = 48 columns where the card's other lines have 49.
  if (entry.place == KeyPlace::kMarker) {
    return PadRight(command, card.commandWidth) + PadRight(key, card.keyWidth) +
           std::string(10, ' ');
  }
  // The command is padded to whatever the key leaves free: for <F7> on the Block card 55 - 4 = 51
  // columns, then the key.
  if (entry.place == KeyPlace::kLineEnd) {
    return PadRight(command, card.lineWidth - static_cast<int>(key.size())) + key;
  }
  std::string line = PadRight(command, card.commandWidth);
  if (card.keyWidth == 0) {
    line += key;
  } else {
    line += PadRight(key, card.keyWidth) + entry.otherKey;
  }
  // Brings lines with a short or missing second key to the common width, so " Menu" needs no
  // blanks here (18 + 7 = 25) while <Ctrl-K><B> under " Block" ends at 46 and gets nine.
  return PadRight(line, card.lineWidth);
}

}  // namespace

std::string CommandSectionName(int section) {
  // Sections count from 1 and the array from 0, so the range is checked before the subtraction: 0
  // would otherwise index -1.
  if (section < 1 || section > kCommandSections) return {};
  return kCards[section - 1].name;
}

// The name brings the leading blank and the suffix the trailing one, so section 1 gives " Cursor
// commands ". A section out of range gives just " commands ".
std::string CommandSectionTitle(int section) {
  return CommandSectionName(section) + " commands ";
}

// Builds the lines anew on each call, in table order; a section out of range gives an empty list.
std::vector<std::string> CommandCardLines(int section) {
  std::vector<std::string> lines;
  if (section < 1 || section > kCommandSections) return lines;
  const Card& card = kCards[section - 1];
  for (const Entry& entry : card.entries) lines.push_back(EntryLine(card, entry));
  return lines;
}

}  // namespace korvan
