// The window lists of the Pick, Unhide and block-transfer choice boxes, the Pick and Unhide
// commands, and the one-or-all choice of the per-window options.
#include "windows/window_list.h"

#include <string>

#include "editor/control_block.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// Builds lettered lists of windows in the shared message lines and turns the line chosen in a box
// back into a window number. WindowList writes both the text and t.listWindow, so the mapping
// holds only until the next list is built. It also clears the message lines, which is why the
// commands set their title after calling it. The option commands share one question, this window
// or all, and its answer 0 leaves the options as they were.
constexpr char kCurrentMark = static_cast<char>(251);

bool Included(const WindowTable& t, int n, int mode) {
  switch (mode) {
    case kListOpen:
      return true;
    case kListVisible:
      return t.Window(n).Visible();
    case kListHidden:
      return !t.Window(n).Visible();
    case kListMarkedBlock:
      return t.controlBlock[n]->BlockBeginOffset < t.controlBlock[n]->BlockEndOffset;
    default:
      return false;
  }
}

int LineOf(const WindowTable& t, int n) {
  for (int line = 1; line <= kWindowCount; ++line) {
    if (t.listWindow[line] == n) return line;
  }
  return 1;
}

}  // namespace

int WindowList(WindowTable& t, int mode) {
  t.listWindow.fill(0);
  ClearMessageText(t.ui);
  int lines = 0;
  for (int n = 1; n <= kWindowCount; ++n) {
    // The open test comes before Included, which reads the window's control block for
    // kListMarkedBlock.
    if (t.Window(n).BufferKind() == kNoBuffer || !IsOpen(t, n) || !Included(t, n, mode)) continue;
    ++lines;
    std::string line(1, n == t.Current() ? kCurrentMark : ' ');
    line += static_cast<char>(64 + lines);
    line += ". " + t.Window(n).FileName();
    if (mode == kListOpen && !t.Window(n).Visible()) line += " (hidden)";
    t.ui.messageText[static_cast<size_t>(lines)] = line;
    t.listWindow[static_cast<size_t>(lines)] = static_cast<uint8_t>(n);
  }
  return lines;
}

void PickCommand(WindowTable& t) {
  WindowList(t, kListOpen);
  t.ui.messageText[0] = " Choose file to goto ";
  int line = ChoiceBox(t.ui, LineOf(t, t.Current()), true, false);
  int n = line == 0 ? 0 : t.listWindow[static_cast<size_t>(line)];
  // Esc, an unused line (mapped to 0) and the current window all end here without a redraw.
  if (n == 0 || n == t.Current() || !SwitchToWindow(t, n)) return;
  Redraw(t, true);
}

void UnhideCommand(WindowTable& t) {
  if (WindowList(t, kListHidden) == 0) {
    ClearMessageText(t.ui);
    t.ui.messageText[1] = "No windows hidden";
    MessageBox(t.ui, 2);
    return;
  }
  t.ui.messageText[0] = " Hidden file to unhide ";
  int line = ChoiceBox(t.ui, 1, true, false);
  if (line == 0) return;
  int n = t.listWindow[static_cast<size_t>(line)];
  t.Window(n).SetVisible(true);
  SwitchToWindow(t, n);
  Redraw(t, true);
}

uint8_t ApplyToWindows(WindowTable& t) {
  ClearMessageText(t.ui);
  t.ui.messageText[1] = "A. Change for just this window";
  t.ui.messageText[2] = "B. Change for all windows";
  return static_cast<uint8_t>(ChoiceBox(t.ui, 1, true, true));
}

bool SetSaveOptionCommand(WindowTable& t, uint8_t option) {
  switch (ApplyToWindows(t)) {
    case 1:
      t.Window(t.Current()).SetSaveOption(option);
      return true;
    case 2:
      for (int n = 1; n <= kWindowCount; ++n) t.Window(n).SetSaveOption(option);
      return true;
    default:
      return false;
  }
}

uint8_t BackupFileCommand(WindowTable& t) {
  EditWindow current = t.Window(t.Current());
  // Flipped before the question, so that choice 2 can copy the new value from this window. With
  // backup on, it goes off here; Esc flips it on again, and 2 turns it off everywhere.
  current.SetMakeBackup(!current.MakeBackup());
  uint8_t choice = ApplyToWindows(t);
  if (choice == 0) current.SetMakeBackup(!current.MakeBackup());
  if (choice == 2) {
    for (int n = 1; n <= kWindowCount; ++n) t.Window(n).SetMakeBackup(current.MakeBackup());
  }
  return choice;
}

void ApplyTextColorsCommand(WindowTable& t) {
  int current = t.Current();
  switch (ApplyToWindows(t)) {
    case 1:
      HandTextColorsToEngine(t, current);
      break;
    case 2:
      // The records of closed windows take the four colours too; the second loop hands them to the
      // engine only for live windows.
      for (int n = 1; n <= kWindowCount; ++n) {
        for (int i = 0; i < 4; ++i) t.Window(n).SetTextColor(i, t.Window(current).TextColor(i));
      }
      for (int n = 1; n <= kWindowCount; ++n) {
        if (IsLive(t, n)) HandTextColorsToEngine(t, n);
      }
      break;
    default:
      return;
  }
  Redraw(t, true);
}

}  // namespace korvan
