// The colour editor's list, pointer and value editor.
#include "ui/colour_editor.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "platform/video_memory.h"
#include "ui/colors.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Working copy of items 1 to 21 at indexes 0 to 20.
using ColorSet = std::array<uint8_t, kColorItems>;

constexpr const char* kListStatus = "Arrow keys to move, <Enter> selects, <Esc> exits";
// Items 1 to 21 fall on rows 3 to 23, just inside the list frame of rows 2 to 24.
constexpr int kListTop = 3;  // row of item 1
// The pointer covers columns 26 to 35, between the list frame, which ends at 25, and the value
// editor, which starts at 37.
constexpr int kPointerColumn = 26;
constexpr int kPointerWidth = 10;

int ItemRow(int item) {
  return kListTop + item - 1;
}

// A fixed width of three lets a short number cover a longer one: 9 written over 127 leaves no old
// digits.
std::string Number3(int value) {
  return PadLeft(std::to_string(value), 3);
}

// Columns 2 to 24, the full inside of the list frame, change colour without touching the text.
void ColorLabelRow(VideoMemory& video, int item, uint8_t attr) {
  video.SetAttr(ItemRow(item), 2, 23, attr);
}

// The frame and the labels, each label row in its item's own colour.
void DrawList(VideoMemory& video, const ColorSet& colors) {
  video.DrawFrame(2, 1, 24, 25, FrameStyle::kSingle, colors[kMenuBorderColor - 1], {},
                  colors[kMenuTitleColor - 1]);
  for (int item = 1; item <= kColorItems; ++item) {
    // Blanking the row first removes what stood around the label. Attributes are left alone here,
    // as the second loop sets them.
    video.WriteStringKeepAttr(ItemRow(item), 2, Repeat(' ', 23));
    video.WriteStringKeepAttr(ItemRow(item), 3, ColorItemLabel(static_cast<ColorItem>(item)));
  }
  for (int item = 1; item <= kColorItems; ++item) {
    ColorLabelRow(video, item, colors[item - 1]);
  }
}

// The pointer and the cells it covers, which are put back when it moves on.
class Pointer {
 public:
  Pointer(Ui& ui, uint8_t attr) : ui_(ui), attr_(attr) {}
  // Puts the covered cells back and frees their copy, so the pointer must go out of scope while
  // its Ui and the list screen are still there.
  ~Pointer() { Remove(); }

  void MoveTo(int item) {
    // The old cells go back before the new ones are saved, so only one copy is held at a time. On
    // the first call there is none and this does nothing.
    Remove();
    VideoMemory& video = ui_.machine.video;
    int row = ItemRow(item);
    under_ = video.SaveRect(ui_.machine.heap, row, kPointerColumn, row,
                            kPointerColumn + kPointerWidth - 1);
    // Without a copy the covered cells could not be put back, so the pointer is not drawn at all.
    if (under_.Empty()) {
      // The notice takes the status line over from the editor's own message for a while.
      StatusLineMessage(ui_, "", false);
      ReportStatusLowMemory(ui_);
      StatusLineMessage(ui_, kListStatus, true);
      return;
    }
    // One arrow and nine line characters fill exactly the ten saved cells.
    video.WriteString(row, kPointerColumn, "\x11" + Repeat('\xCD', kPointerWidth - 1), attr_);
  }

  void Remove() { ui_.machine.video.RestoreRect(ui_.machine.heap, under_); }

 private:
  Ui& ui_;
  uint8_t attr_;
  SavedRect under_;
};

constexpr uint8_t kEnterChar = 13;
constexpr uint8_t kEscChar = 27;

// The next key, with Enter and Esc known by their characters and the others in their 00h form.
KeyStroke ReadKey(Ui& ui) {
  KeyStroke key = ui.machine.keyboard.ReadKey();
  if (CharCode(key) == kEnterChar) return kKeyEnter;
  if (CharCode(key) == kEscChar) return kKeyEsc;
  return key;
}

void DrawValueEditor(Ui& ui, const ColorSet& colors, int item) {
  VideoMemory& video = ui.machine.video;
  const uint8_t border = colors[kMenuBorderColor - 1];
  const uint8_t title = colors[kMenuTitleColor - 1];
  const uint8_t normal = colors[kNormalMenuColor - 1];
  for (int row = 3; row <= 11; ++row)
    video.WriteString(row, 79, " ", colors[kNormalBackground - 1]);
  video.DrawFrame(2, 37, 24, 78, FrameStyle::kDouble, border, {}, title);
  // The inside of the large frame is blanked before the three small frames are drawn on it; the
  // other order would wipe them out.
  for (int row = 3; row <= 23; ++row) video.WriteString(row, 38, Repeat(' ', 40), normal);
  video.DrawFrame(3, 41, 5, 55, FrameStyle::kSingle, border, " New Value ", title);
  video.DrawFrame(3, 61, 5, 75, FrameStyle::kSingle, border, " Old Value ", title);
  video.DrawFrame(6, 41, 23, 75, FrameStyle::kSingle, border, " Color Chart ", title);
  video.WriteString(4, 42, Repeat(' ', 13), normal);
  video.WriteString(4, 62, Repeat(' ', 13), normal);
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 8; ++j) {
      // Sixteen rows of eight cover 0 to 127, each number shown in the attribute it stands for.
      // For i = 2 and j = 3 that is 19, at row 9, column 55.
      int attr = 8 * i + j;
      video.WriteString(7 + i, 43 + 4 * j, Number3(attr), static_cast<uint8_t>(attr));
    }
  }
  const uint8_t old = colors[item - 1];
  video.WriteString(4, 67, Number3(old), old);
  // The literals are split after \xF1 because a hex escape takes in all hex digits that follow,
  // and the 1 would become part of it.
  const std::string help = std::string("\x18\x19 = \xF1") + "1, \x1B\x1A = \xF1" +
                           "10, <Home> = 0, <End> = 127, <Enter> selects, <Esc> restores";
  video.WriteString(ui.screenRows, 1, Centre(help, 80), colors[kStatusLineColor - 1]);
}

// Lets the user pick a new value for item `item` (1..21) over the list on screen; <Enter> stores
// it in `colors`, <Esc> keeps the old one.
void EditColorValue(Ui& ui, ColorSet& colors, int item) {
  VideoMemory& video = ui.machine.video;
  PushScreen(ui);
  DrawValueEditor(ui, colors, item);
  // The trial value lives here and reaches `colors` only on Enter, so Esc has nothing to undo.
  int v = colors[item - 1];
  for (;;) {
    // The label in the list takes on the trial value each time round, which makes it a live
    // sample.
    ColorLabelRow(video, item, static_cast<uint8_t>(v));
    video.WriteString(4, 47, Number3(v), static_cast<uint8_t>(v));
    KeyStroke key = ReadKey(ui);
    if (key == kKeyEnter) {
      colors[item - 1] = static_cast<uint8_t>(v);
      break;
    }
    if (key == kKeyEsc) break;
    switch (key) {
      case kKeyUp:
        v = v == 0 ? 127 : v - 1;
        break;
      case kKeyDown:
        v = v == 127 ? 0 : v + 1;
        break;
      case kKeyLeft:
        // Steps of ten wrap to the end of the range and not by the remainder: 10 goes to 0, but 9
        // goes to 127.
        v = v < 10 ? 127 : v - 10;
        break;
      case kKeyRight:
        // 117 still reaches 127; from 118 on, a step of ten would pass it and goes to 0.
        v = v >= 118 ? 0 : v + 10;
        break;
      case kKeyHome:
        v = 0;
        break;
      case kKeyEnd:
        v = 127;
        break;
      default:
        break;
    }
  }
  PopScreen(ui);
  // Redrawn from `colors`, so that a new value shows in its label and, for the border item, in the
  // frame.
  DrawList(video, colors);
}

}  // namespace

// Loads the 21 colours into a working set, runs the list on it and stores the set when the list
// closes. Until then the settings keep their old values and only the sample changes.
// EditColorValue changes one entry at a time.
void ColorEditor(Ui& ui, int window) {
  ColorSet colors{};
  for (int item = 1; item <= 4; ++item) {
    colors[item - 1] = ui.settings.Window(window).TextColor(item - 1);
  }
  for (int item = 5; item <= kColorItems; ++item) {
    colors[item - 1] = ui.settings.Color(static_cast<ColorItem>(item));
  }
  const uint8_t pointerColor = ui.Color(kHighlightedMenu);

  PushScreen(ui);
  StatusLineMessage(ui, kListStatus, true);
  HideCursor(ui);
  DrawList(ui.machine.video, colors);
  {
    // The block ends the pointer's life before PopScreen, so its cells go back onto the list and
    // not onto the screen beneath.
    Pointer pointer(ui, pointerColor);
    int item = 1, marked = 0;
    for (;;) {
      // `marked` starts at 0, which is no item, so the first pass draws the pointer. Later it is
      // redrawn only when the item changes.
      if (item != marked) pointer.MoveTo(item);
      marked = item;
      KeyStroke key = ReadKey(ui);
      if (key == kKeyEsc) break;
      switch (key) {
        case kKeyHome:
          item = 1;
          break;
        case kKeyEnd:
          item = kColorItems;
          break;
        case kKeyUp:
          item = item == 1 ? kColorItems : item - 1;
          break;
        case kKeyDown:
          item = item == kColorItems ? 1 : item + 1;
          break;
        case kKeyEnter:
          EditColorValue(ui, colors, item);
          break;
        default:
          break;
      }
    }
  }
  StatusLineMessage(ui, "", false);
  PopScreen(ui);
  // Items 1 to 4 return to the window they were read from, at indexes 0 to 3; the rest go to the
  // shared settings.
  for (int item = 1; item <= 4; ++item) {
    ui.settings.Window(window).SetTextColor(item - 1, colors[item - 1]);
  }
  for (int item = 5; item <= kColorItems; ++item) {
    ui.settings.SetColor(static_cast<ColorItem>(item), colors[item - 1]);
  }
}

}  // namespace korvan
