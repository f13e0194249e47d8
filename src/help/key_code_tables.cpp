// The texts of the extended key-code tables, built from the codes so every column lines up.
#include "help/key_code_tables.h"

#include <initializer_list>

#include "help/reference_lines.h"
#include "platform/string_helpers.h"
#include "platform/video_memory.h"
#include "ui/key_waits.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Builds four framed tables of key codes as strings and shows the one picked from a menu. The
// table functions share Head, Row and RuleLine; each pads its cells to the same widths it gives to
// the frame lines, so the widths within a function must change together. KeyCodeTables saves the
// screen area once, puts it back before each menu and restores it at the end.
constexpr char kDoubleVertical = '\xBA';
constexpr char kSingleVertical = '\xB3';

std::string RightAligned(int value, int width) {
  return PadLeft(std::to_string(value), width);
}

std::string Row(std::initializer_list<std::string> fields) {
  std::string line(1, kDoubleVertical);
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) line += kSingleVertical;
    line += field;
    first = false;
  }
  return line + kDoubleVertical;
}

// Top frame, centred title and the rule below it; the columns start under the rule.
std::vector<std::string> Head(const char* title, std::initializer_list<int> widths) {
  // Starts at -1 because n columns have n - 1 separators: {9, 7, 6, 5} gives 27 + 3 = 30
  // characters between the outer borders.
  int inner = -1;
  for (int width : widths) inner += width + 1;
  bool joints = widths.size() > 1;
  // The top line and the title are one cell as wide as the whole table; the rule below them is the
  // first line divided into columns.
  return {RuleLine('\xC9', '\xCD', '\xCD', '\xBB', {inner}), Row({Centre(title, inner)}),
          RuleLine('\xC7', '\xC4', joints ? '\xC5' : '\xC4', '\xB6', widths)};
}

std::vector<std::string> FunctionKeys() {
  struct Key {
    const char* name;
    int code, shift, ctrl, alt;
  };
  static constexpr Key kKeys[] = {
      {"F1", 59, 84, 94, 104},   {"F2", 60, 85, 95, 105},     {"F3", 61, 86, 96, 106},
      {"F4", 62, 87, 97, 107},   {"F5", 63, 88, 98, 108},     {"F6", 64, 89, 99, 109},
      {"F7", 65, 90, 100, 110},  {"F8", 66, 91, 101, 111},    {"F9", 67, 92, 102, 112},
      {"F10", 68, 93, 103, 113}, {"F11", 133, 135, 137, 139}, {"F12", 134, 136, 138, 140},
  };
  auto lines = Head("Function keys", {9, 7, 6, 5});
  lines.push_back(Row({Repeat(' ', 9), "<Shift>", "<Ctrl>", "<Alt>"}));
  for (const Key& k : kKeys) {
    // The name in 4 characters, "- " and the code in 3 fill the column of 9.
    lines.push_back(
        Row({PadRight(k.name, 4) + "- " + RightAligned(k.code, 3), RightAligned(k.shift, 7),
             RightAligned(k.ctrl, 6), RightAligned(k.alt, 5)}));
  }
  lines.push_back(RuleLine('\xC8', '\xCD', '\xCF', '\xBC', {9, 7, 6, 5}));
  return lines;
}

std::vector<std::string> MovementKeys() {
  struct Key {
    const char* name;
    int code, ctrl;  // ctrl 0: none
  };
  static constexpr Key kKeys[] = {
      {"Up", 72, 0},     {"Down", 80, 0},  {"Left", 75, 115}, {"Right", 77, 116},
      {"Home", 71, 119}, {"End", 79, 117}, {"PgUp", 73, 132}, {"PgDn", 81, 118},
  };
  auto lines = Head("Movement keys", {10, 6});
  lines.push_back(Row({Repeat(' ', 10), "<Ctrl>"}));
  for (const Key& k : kKeys) {
    // A space, three digits and two spaces make the column of 6; a zero gives a blank cell instead
    // of a printed 0.
    std::string ctrl = k.ctrl ? " " + RightAligned(k.ctrl, 3) + "  " : Repeat(' ', 6);
    lines.push_back(Row({PadRight(k.name, 6) + "- " + RightAligned(k.code, 2), ctrl}));
  }
  lines.push_back(RuleLine('\xC8', '\xCD', '\xCF', '\xBC', {10, 6}));
  return lines;
}

std::vector<std::string> AltKeys() {
  struct Key {
    char key;
    int code;
  };
  static constexpr Key kLetters[] = {
      {'A', 30}, {'B', 48}, {'C', 46}, {'D', 32}, {'E', 18}, {'F', 33}, {'G', 34},
      {'H', 35}, {'I', 23}, {'J', 36}, {'K', 37}, {'L', 38}, {'M', 50}, {'N', 49},
      {'O', 24}, {'P', 25}, {'Q', 16}, {'R', 19}, {'S', 31}, {'T', 20}, {'U', 22},
      {'V', 47}, {'W', 17}, {'X', 45}, {'Y', 21}, {'Z', 44},
  };
  static constexpr Key kOthers[] = {
      {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125},
      {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
  };
  auto entry = [](const Key& k, int width) {
    // The key and two spaces take three characters and the code gets the rest: width 5 leaves 2
    // digits, width 6 leaves 3.
    return std::string(1, k.key) + "  " + RightAligned(k.code, width - 3);
  };
  auto lines = Head("<Alt> + key", {5, 5, 6});
  // Thirteen rows hold the 26 letters in two halves, A beside N down to M beside Z; the twelve
  // other keys leave the last cell of the third column blank.
  for (int i = 0; i < 13; ++i) {
    std::string third = i < 12 ? entry(kOthers[i], 6) : Repeat(' ', 6);
    lines.push_back(Row({entry(kLetters[i], 5), entry(kLetters[i + 13], 5), third}));
  }
  lines.push_back(RuleLine('\xC8', '\xCD', '\xCF', '\xBC', {5, 5, 6}));
  return lines;
}

std::vector<std::string> MiscKeys() {
  struct Key {
    const char* name;
    int code;
  };
  static constexpr Key kKeys[] = {
      {"NUL", 3}, {"Shift-Tab", 15}, {"Insert", 82}, {"Delete", 83}, {"Ctrl-PrtSc", 114},
  };
  auto lines = Head("Misc keys", {15});
  for (const Key& k : kKeys) {
    std::string name = k.name;
    // The code is pushed to the right border whatever the name's length: "Insert" takes 6 of the
    // 15 characters, so 82 is padded to 9.
    std::string code = RightAligned(k.code, 15 - static_cast<int>(name.size()));
    lines.push_back(Row({name + code}));
  }
  lines.push_back(RuleLine('\xC8', '\xCD', '\xCD', '\xBC', {15}));
  return lines;
}

}  // namespace

std::vector<std::string> KeyCodeTableLines(int table) {
  switch (table) {
    case 1:
      return FunctionKeys();
    case 2:
      return MovementKeys();
    case 3:
      return AltKeys();
    case 4:
      return MiscKeys();
    default:
      return {};
  }
}

void KeyCodeTables(Ui& ui) {
  VideoMemory& video = ui.machine.video;
  SavedRect saved = video.SaveRect(ui.machine.heap, 3, 29, 23, 80);
  // Checked before the cursor is hidden or anything drawn, so this return leaves the screen as it
  // was.
  if (saved.Empty()) return;
  HideCursor(ui);
  int choice = 1;
  while (choice != 0) {
    // Wipes the table of the previous round but keeps the saved copy, which the next round and the
    // final restore still need.
    video.PutBackRect(saved);
    ClearMessageText(ui);
    ui.messageText[0] = "Extended key codes";
    ui.messageText[1] = "A. Function keys";
    ui.messageText[2] = "B. Movement keys";
    ui.messageText[3] = "C. <Alt> + key";
    ui.messageText[4] = "D. Misc. keys";
    choice = ChoiceBox(ui, choice, true, true);
    // A 0 goes on to the loop condition and ends the loop; another value outside 1 to 4 shows the
    // menu again.
    if (choice < 1 || choice > kKeyCodeTables) continue;
    ClearMessageText(ui);
    std::vector<std::string> table = KeyCodeTableLines(choice);
    std::vector<std::string> lines;
    // Table lines go to the entries from 1 on; a table too long for messageText is cut off rather
    // than written past its end.
    for (size_t i = 0; i < table.size() && i + 1 < ui.messageText.size(); ++i) {
      ui.messageText[i + 1] = table[i];
      lines.push_back(ui.messageText[i + 1]);
    }
    StatusLineMessage(ui, "Press <Esc> to continue...", true);
    DrawReferenceLines(video, lines, ui.Color(kHighlightedHelp));
    WaitForEsc(ui);
    StatusLineMessage(ui, "", false);
  }
  video.RestoreRect(ui.machine.heap, saved);
}

}  // namespace korvan
