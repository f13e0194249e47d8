// Lock and option indicators on the windows' top lines, written over the attributes already
// there so they take the colours of the line.
#include "ui/window_indicators.h"

#include "platform/keyboard_service.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// Builds fixed-width texts for the lock keys and a window's options and writes them at the right
// of the top lines. ShowWindowIndicators renews the locks and the current window's options;
// RefreshAllIndicators writes the background window's options first and then calls it for the
// rest.
constexpr int kLockColumn = 59;
// The 11 lock characters fill columns 59 to 69, so options start at 70 here and in the joined text
// alike.
constexpr int kBackgroundOptionColumn = 70;

}  // namespace

// Blanks as wide as the words wipe a lock that went off: Num Lock alone gives three blanks, "
// Num", four blanks.
std::string LockText(uint8_t keyboardFlags) {
  std::string text = (keyboardFlags & kScrollLockFlag) != 0 ? "Scr" : "   ";
  text += (keyboardFlags & kNumLockFlag) != 0 ? " Num" : "    ";
  text += (keyboardFlags & kCapsLockFlag) != 0 ? " CAP" : "    ";
  return text;
}

std::string OptionText(const WindowOptions& options) {
  std::string text = options.makeBackup ? " BAK" : "    ";
  switch (options.saveOption) {
    case 0:
      text += " Auto  ";
      break;
    case 1:
      text += " Prompt";
      break;
    case 2:
      text += "       ";
      break;
    default:
      break;
  }
  return text;
}

void ShowWindowIndicators(Ui& ui, const IndicatorView& view) {
  VideoMemory& video = ui.machine.video;
  std::string locks = LockText(ui.machine.keyboard.Flags());
  if (view.background) video.WriteStringKeepAttr(1, kLockColumn, locks);
  video.WriteStringKeepAttr(view.currentTopLine, kLockColumn, locks + OptionText(view.current));
}

void RefreshAllIndicators(Ui& ui, const IndicatorView& view) {
  if (view.background) {
    ui.machine.video.WriteStringKeepAttr(1, kBackgroundOptionColumn, OptionText(*view.background));
  }
  ShowWindowIndicators(ui, view);
}

}  // namespace korvan
