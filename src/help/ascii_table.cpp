// Pages of the ASCII table.
#include "help/ascii_table.h"

#include "help/reference_lines.h"
#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "platform/video_memory.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

constexpr char kDoubleVertical = '\xBA';
constexpr char kSingleVertical = '\xB3';

// The column widths of a page: Dec, Hex, Binary, (Ctrl,) ASC.
std::string PageRule(char left, char horizontal, char joint, char right, bool withCtrl) {
  if (withCtrl) return RuleLine(left, horizontal, joint, right, {3, 3, 8, 4, 3});
  return RuleLine(left, horizontal, joint, right, {3, 3, 8, 3});
}

// The field widths must agree with those in PageRule, or the verticals miss the joints of the
// rules. For n = 3 with the Ctrl column the fields are "  3", " 03", "00000011", " ^C " and the
// character itself between two blanks.
std::string CodeLine(int n, bool withCtrl) {
  std::string line(1, kDoubleVertical);
  line += PadLeft(std::to_string(n), 3);
  line += kSingleVertical;
  line += ' ' + HexForm(static_cast<uint32_t>(n), 2);
  line += kSingleVertical;
  line += BinaryForm(static_cast<uint32_t>(n), 8);
  line += kSingleVertical;
  if (withCtrl) {
    line += " ^";
    // Adding 64 turns a control code into its caret letter: 1 gives A, 26 gives Z, 27 gives [. It
    // fits codes 0 to 31 only, which is why AsciiPageLines asks for this column on pages 0 and 1
    // alone.
    line += static_cast<char>(n + 64);
    line += ' ';
    line += kSingleVertical;
  }
  line += ' ';
  line += static_cast<char>(n);
  line += ' ';
  line += kDoubleVertical;
  return line;
}

}  // namespace

std::vector<std::string> AsciiPageLines(int page) {
  const bool withCtrl = page < 2;
  std::vector<std::string> lines;
  lines.push_back(PageRule('\xC9', '\xCD', '\xD1', '\xBB', withCtrl));
  std::string heading =
      "\xBA"
      "Dec\xB3Hex\xB3 Binary \xB3";
  if (withCtrl) heading += "Ctrl\xB3";
  lines.push_back(heading + "ASC\xBA");
  lines.push_back(PageRule('\xC7', '\xC4', '\xC5', '\xB6', withCtrl));
  // Page 2, for example, lists codes 32 to 47.
  for (int n = 16 * page; n < 16 * page + 16; ++n) lines.push_back(CodeLine(n, withCtrl));
  lines.push_back(PageRule('\xC8', '\xCD', '\xCF', '\xBC', withCtrl));
  return lines;
}

void AsciiTable(Ui& ui) {
  VideoMemory& video = ui.machine.video;
  HideCursor(ui);
  int page = 0;
  // Rows 3 to 23 cover the twenty lines of a page, and the columns reach to the screen's right
  // edge, enough for the wider pages.
  SavedRect saved = video.SaveRect(ui.machine.heap, 3, kReferenceColumn, 23, 80);
  if (saved.Empty()) return;
  StatusLineMessage(ui, "Arrow, PageUp/PageDown, Home/End keys to move, <Esc> exits", true);
  for (;;) {
    DrawReferenceLines(video, AsciiPageLines(page), ui.Color(kHighlightedHelp));
    KeyStroke key = ui.machine.keyboard.ReadKey();
    // The background goes back after every key, because a 22-column page drawn straight over a
    // 27-column one would leave the old right edge standing.
    video.PutBackRect(saved);
    uint8_t ch = CharCode(key);
    if (ch == 27) break;
    // A plain character gets scan 0, which matches none of the tests below, so a digit typed on
    // the keypad does not page like the arrow on the same key.
    uint8_t scan = IsExtendedKey(key) ? ScanCode(key) : 0;
    if (scan == 77 || scan == 80 || scan == 81 || ch == 24 || ch == 3) {
      page = (page + 1) % kAsciiPages;
    } else if (scan == 75 || scan == 72 || scan == 73 || ch == 5 || ch == 18) {
      // Adding kAsciiPages - 1 steps back without a negative remainder: page 0 gives 15 % 16 = 15,
      // page 5 gives 20 % 16 = 4.
      page = (page + kAsciiPages - 1) % kAsciiPages;
    } else if (scan == 71) {
      page = 0;
    } else if (scan == 79) {
      page = kAsciiPages - 1;
    }
  }
  StatusLineMessage(ui, "", false);
  video.RestoreRect(ui.machine.heap, saved);
}

}  // namespace korvan
