// Message, choice and text boxes.
#include "ui/message_box.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "ui/key_waits.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

constexpr char kLineChar = static_cast<char>(196);

struct GroupColors {
  uint8_t normal, border, title, highlighted, selected;
};

GroupColors ColorsOf(const Ui& ui, BoxColors colors) {
  switch (colors) {
    case BoxColors::kHelp:
      return {ui.Color(kNormalHelpColor), ui.Color(kHelpBorderColor), ui.Color(kHelpTitleColor),
              ui.Color(kHighlightedHelp), ui.Color(kSelectedHelpItem)};
    case BoxColors::kMenu:
      return {ui.Color(kNormalMenuColor), ui.Color(kMenuBorderColor), ui.Color(kMenuTitleColor),
              ui.Color(kHighlightedMenu), ui.Color(kSelectedMenuItem)};
    // Leaves the switch for the return below, which also gives the function a result for a value
    // outside the enum.
    case BoxColors::kMessage:
      break;
  }
  return {ui.Color(kNormalMessageColor), ui.Color(kMessageBorderColor),
          ui.Color(kMessageTitleColor), ui.Color(kHighlightedMessage),
          ui.Color(kSelectedMessageItem)};
}

int Len(const std::string& s) {
  return static_cast<int>(s.size());
}

// Pulls the separator and the press line up behind the last body line.
void CloseUp(MessageText& text) {
  for (int i = 19; i >= 1; --i) {
    auto at = static_cast<size_t>(i);
    if (!text[at].empty()) continue;
    text[at] = text[at + 1];
    text[at + 1] = text[at + 2];
    text[at + 2].clear();
  }
  // Without a body there is nothing to separate, so only the press line is kept.
  if (!text[1].empty() && text[1][0] == kLineChar) {
    text[1] = text[2];
    text[2].clear();
  }
}

}  // namespace

void ClearMessageText(Ui& ui) {
  for (std::string& line : ui.messageText) line.clear();
}

bool MessageBoxLines(Ui& ui, int kind, std::initializer_list<std::string_view> lines) {
  // The lines are cleared before the list is copied, so the views passed in must not point into
  // ui.messageText.
  ClearMessageText(ui);
  size_t i = 1;
  for (std::string_view line : lines) ui.messageText[i++] = line;
  return MessageBox(ui, kind);
}

bool MessageBox(Ui& ui, int kind) {
  MessageText& text = ui.messageText;
  bool framedWait = kind >= 1 && kind <= 4;
  if (framedWait) {
    text[20] = Repeat(kLineChar, 28);
    text[21] = kind == 3 ? "Press \"Y\" for yes, \"N\" for no..." : "Press <Esc> to continue...";
    CloseUp(text);
    PushScreen(ui);
    HideCursor(ui);
    // Must come before DrawTextBox, which draws with ui.frameStyle. Afterwards the single frame is
    // set, whatever style was in force before.
    if (kind == 2 || kind == 3) SetDoubleFrame(ui);
  }
  DrawTextBox(ui, kind == 4 ? BoxColors::kHelp : BoxColors::kMessage, true);
  bool result = true;
  if (!framedWait) return result;
  if (kind == 3) {
    result = WaitForYesNo(ui);
  } else {
    WaitForEsc(ui);
  }
  PopScreen(ui);
  SetSingleFrame(ui);
  return result;
}

TextBoxPlace DrawTextBox(Ui& ui, BoxColors colors, bool messageStyle) {
  MessageText& text = ui.messageText;
  TextBoxPlace place;
  int width = 0;
  if (messageStyle) {
    for (const std::string& line : text) width = std::max(width, Len(line));
    width += 4;
  } else {
    for (size_t i = 1; i < text.size(); ++i) width = std::max(width, Len(text[i]));
    // The body needs a blank on either side, the title two: a longest body line of 20 and a title
    // of 19 give 23.
    width = std::max(width + 2, Len(text[0]) + 4);
  }
  // At 78 the inside starts at column 2, which puts the frame on columns 1 and 80.
  width = std::min(width, 78);
  int count = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i].empty()) continue;
    // The padded text replaces the line, so a second call in choice style would put another blank
    // in front. Here the text is cut to width - 1 to make room for that blank.
    text[i] = messageStyle
                  ? Centre(text[i], width)
                  : PadRight(" " + text[i].substr(0, static_cast<size_t>(width - 1)), width);
    ++count;
  }
  place.width = width;
  place.count = count;
  place.left = (80 - width) / 2 + 1;
  // Never above row 2. With 25 rows and 4 lines the top is 9; in message style the body then takes
  // rows 11 to 14 and the bottom border row 16.
  place.top = std::max(2, (ui.screenRows - count) / 2 - 1);
  // Nothing is drawn without body lines, but the place is already filled in, and ChoiceBox relies
  // on its count of 0.
  if (count == 0) return place;

  GroupColors c = ColorsOf(ui, colors);
  VideoMemory& video = ui.machine.video;
  int left = place.left, top = place.top;
  int bottom = top + count + (messageStyle ? 3 : 1);
  video.DrawFrame(top, left - 1, bottom, left + width, ui.frameStyle, c.border, text[0], c.title);
  int firstRow = messageStyle ? top + 2 : top + 1;
  if (messageStyle) {
    video.WriteString(top + 1, left, Repeat(' ', width), c.normal);
    video.WriteString(top + count + 2, left, Repeat(' ', width), c.normal);
  }
  for (int i = 1; i <= count; ++i) {
    video.WriteString(firstRow + i - 1, left, text[static_cast<size_t>(i)], c.normal);
  }
  return place;
}

int ChoiceBox(Ui& ui, int initial, bool menuColors, bool plainItems) {
  PushScreen(ui);
  HideCursor(ui);
  StatusLineMessage(ui, "Arrow keys to move, <Enter> selects, <Esc> exits", true);
  BoxColors group = menuColors ? BoxColors::kMenu : BoxColors::kHelp;
  GroupColors c = ColorsOf(ui, group);
  TextBoxPlace place = DrawTextBox(ui, group, false);
  VideoMemory& video = ui.machine.video;
  int count = place.count;
  // DrawTextBox puts a blank at place.left, so the text starts one column further. The letter is
  // its first character for plain items and its second otherwise.
  int letterCol = place.left + (plainItems ? 1 : 2);
  // An initial choice out of range falls back to the first line.
  int current = initial >= 1 && initial <= count ? initial : 1;
  int previous = current;
  bool chosen = false;
  // A click on a line chooses it by its letter; a click outside the box is Esc.
  KeyboardService::PointerScope pointer(ui.machine.keyboard, [&](const PointerEvent& e) {
    PointerAnswer answer;
    if (e.kind != PointerEvent::Kind::kClick) return answer;
    int line = e.row - place.top;
    bool across = e.col >= place.left - 1 && e.col <= place.left + place.width;
    if (!across || line < 0 || line > count + 2) {
      answer.keys.push_back(kKeyEsc);
    } else if (line >= 1 && line <= count && e.col >= place.left &&
               e.col < place.left + place.width) {
      answer.keys.push_back(static_cast<KeyStroke>('A' + line - 1));
    }
    return answer;
  });
  for (;;) {
    // The old bar is wiped first, then the letters are coloured, and the new bar goes on last so
    // that it covers its own letter.
    video.SetAttr(place.top + previous, place.left, place.width, c.normal);
    for (int i = 1; i <= count; ++i) video.SetAttr(place.top + i, letterCol, 1, c.highlighted);
    if (count > 0) video.SetAttr(place.top + current, place.left, place.width, c.selected);
    previous = current;
    KeyStroke key = ui.machine.keyboard.ReadKey();
    uint8_t ch = static_cast<uint8_t>(UpperChar(static_cast<char>(CharCode(key))));
    // Clearing the character keeps an extended key from matching a letter or control code below;
    // it is then compared by its high byte alone.
    if (IsExtendedKey(key)) ch = 0;
    KeyStroke scan = ch == 0 ? static_cast<KeyStroke>(key & 0xFF00) : 0;
    if (ch == 13) {
      chosen = true;
      break;
    }
    if (ch == 27) break;
    // Without choices only Enter and Esc do anything, and both return 0. Moving up would otherwise
    // set `current` to 0.
    if (count == 0) continue;
    if (scan == kKeyUp || scan == kKeyLeft || ch == 0x05) {
      current = current > 1 ? current - 1 : count;
    } else if (scan == kKeyDown || scan == kKeyRight || ch == 0x18) {
      current = current < count ? current + 1 : 1;
    } else if (scan == kKeyHome || scan == kKeyPgUp || ch == 0x12) {
      current = 1;
    } else if (scan == kKeyEnd || scan == kKeyPgDn || ch == 0x03) {
      // 'A' to 'U' cover the 21 body lines. A letter chooses at once, where the arrows only move
      // the bar: 'C' returns 3 if there are three lines.
      current = count;
    } else if (ch >= 'A' && ch <= 'U' && ch - 'A' + 1 <= count) {
      current = ch - 'A' + 1;
      chosen = true;
      break;
    }
  }
  // Undone in reverse order: the status row first, which also releases its saved copy, then the
  // whole screen.
  StatusLineMessage(ui, "", false);
  PopScreen(ui);
  return chosen && count > 0 ? current : 0;
}

}  // namespace korvan
