// The error-address box: a fixed nine-character field "SSSS:OOOO" edited in place.
#include "ui/error_address_box.h"

#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Lets the user overtype a segment and offset in hex, in a field whose colon never moves. The loop
// redraws the field, places the cursor at `pos` and handles one key. `pos` runs from 1 to 9 and
// skips the colon at 5. Only Enter stores the field in the settings; Esc leaves them as they were.
constexpr int kRow = 8;
constexpr int kFieldCol = 45;
constexpr int kColon = 5;

std::string AddressText(const Settings& s) {
  // Padding and then cutting makes each half exactly four characters, so the colon is at position
  // 5 whatever length is stored.
  return PadRight(s.ErrorSegment(), 4).substr(0, 4) + ":" +
         PadRight(s.ErrorOffset(), 4).substr(0, 4);
}

// Capitals are enough because the caller converts the key to upper case first.
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

void ErrorAddressBox(Ui& ui) {
  VideoMemory& video = ui.machine.video;
  Settings& settings = ui.settings;
  SavedRect saved = video.SaveRect(ui.machine.heap, 7, 31, 9, 55);
  if (saved.Empty()) ReportStatusLowMemory(ui);
  StatusLineMessage(ui, "Example: 3B0A:0CF6", true);
  video.DrawFrame(7, 31, 9, 55, ui.frameStyle, ui.Color(kMenuBorderColor), "Use hex notation",
                  ui.Color(kMenuTitleColor));
  video.WriteString(kRow, 32, Repeat(' ', 23), ui.Color(kNormalMenuColor));
  video.WriteString(kRow, 33, "Find error", ui.Color(kHighlightedMenu));
  uint8_t fieldAttr = ui.Color(kSelectedMenuItem);
  std::string field = AddressText(settings);
  video.SetCursorShape(kBlockCursor);
  int pos = 1;
  for (;;) {
    video.WriteString(kRow, kFieldCol, field, fieldAttr);
    video.SetCursor(kRow, kFieldCol + pos - 1);
    KeyStroke key = ui.machine.keyboard.ReadKey();
    if (key == kKeyEnter || CharCode(key) == 13) {
      // Index 5 is the first character after the colon. Trimming takes off the padding that
      // AddressText added.
      settings.SetErrorAddress(Trim(field.substr(0, 4)), Trim(field.substr(5, 4)));
      break;
    }
    if (CharCode(key) == 27) break;
    if (IsExtendedKey(key)) {
      KeyStroke k = key & 0xFF00;
      if (k == kKeyHome) pos = 1;
      if (k == kKeyEnd) pos = 9;
      // From 6 the cursor goes to 4, over the colon.
      if (k == kKeyLeft && pos > 1) pos = pos - 1 == kColon ? pos - 2 : pos - 1;
      if (k == kKeyRight && pos < 9) pos = pos + 1 == kColon ? pos + 2 : pos + 1;
      continue;
    }
    char ch = UpperChar(static_cast<char>(CharCode(key)));
    if (!IsHexDigit(ch)) continue;
    field[static_cast<size_t>(pos - 1)] = ch;
    // After a digit at 4 the cursor goes to 6. At 9 it stays, so further digits replace the last
    // one.
    if (pos < 9) pos = pos + 1 == kColon ? pos + 2 : pos + 1;
  }
  video.WriteString(kRow, kFieldCol, AddressText(settings), fieldAttr);
  HideCursor(ui);
  StatusLineMessage(ui, "", false);
  video.RestoreRect(ui.machine.heap, saved);
}

}  // namespace korvan
