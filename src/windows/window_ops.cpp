// Opening, closing and switching windows.
#include "windows/window_ops.h"

#include <string>

#include "editor/engine_interface.h"
#include "editor/full_file_name.h"
#include "platform/machine.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "ui/ui.h"
#include "windows/ems_buffers.h"
#include "windows/named_windows.h"
#include "windows/recovery.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// How far OpenWithKind got, which its result cannot tell: kOpenFailed comes back both for a
// shortage of memory and for a failed load. OpenWindow tries EMS only on kNoMemory.
enum class OpenStep { kDone, kNoMemory, kLoadFailed };

// Window n with a buffer of one kind, and a file loaded into it. A shortage of memory is told
// from a failed or cancelled load, which must not be offered again in EMS.
uint8_t OpenWithKind(WindowTable& t, int n, bool ems, uint8_t placement, OpenStep& step) {
  // Set before the first attempt, so both early returns below report a shortage of memory.
  step = OpenStep::kNoMemory;
  t.machine.video.WriteStringKeepAttr(t.ui.screenRows, 1, std::to_string(n));
  if (ems && !AllocateEmsBuffer(t, n)) return kOpenFailed;
  if (!CreateBuffer(t, n, ems)) {
    // The EMS memory was taken before the buffer, so it is given back here; CloseWindowSilently is
    // not reached on this path.
    if (ems) ReleaseEmsBuffer(t, n);
    return kOpenFailed;
  }
  t.Window(n).SetBufferKind(ems ? kEmsBuffer : kDosBuffer);
  step = OpenStep::kLoadFailed;
  uint8_t result = t.loadIntoWindow ? t.loadIntoWindow(n, placement) : kOpenFailed;
  if (result != kOpenDone) {
    // The open counts are raised only after a successful load, so this undo has no count to lower.
    CloseWindowSilently(t, n);
    return result;
  }
  step = OpenStep::kDone;
  if (ems) {
    ++t.emsBuffersOpen;
  } else {
    ++t.dosBuffersOpen;
  }
  t.buffersOpen = static_cast<uint8_t>(t.dosBuffersOpen + t.emsBuffersOpen);
  return kOpenDone;
}

void Notice(WindowTable& t, const char* text) {
  ClearMessageText(t.ui);
  t.ui.messageText[1] = text;
  MessageBox(t.ui, 2);
}

void ClearClosedNames(WindowTable& t) {
  for (int n = 1; n <= kWindowCount; ++n) {
    if (!IsOpen(t, n)) t.Window(n).SetFileName("");
  }
}

// The window gone to is shown even when it was hidden (a compile error, a place marker or Load's
// "Switch windows" may lead there), so the window being edited is never one the screen, Next
// and Back pass over.
void ShowCurrentWindow(WindowTable& t) {
  t.Window(t.Current()).SetVisible(true);
  EnsureFullScreenWindow(t);
}

}  // namespace

// Any n that is out of range or already open, such as the 0 the commands pass, means a free
// window. A cancelled load returns kOpenCancelled and shows no box here.
uint8_t OpenWindow(WindowTable& t, int n, uint8_t placement, bool makeCurrent) {
  Ui& ui = t.ui;
  ClearMessageText(ui);
  if (n < 1 || n > kWindowCount || IsOpen(t, n)) n = FirstFreeWindow(t);
  uint8_t result = kOpenFailed;
  if (n == 0) {
    ui.messageText[1] = "All windows are open";
  } else {
    bool reserve = t.settings.Flag(settings_offset::kReserveEmsForSwap);
    int limit = reserve ? t.sizing.bufferLimitReserved : t.sizing.bufferLimit;
    // A window number above the limit skips both kinds of buffer: with a limit of 4, window 5
    // stays kOpenFailed and gets the memory message.
    if (n <= limit) {
      OpenStep step;
      result = OpenWithKind(t, n, false, placement, step);
      if (step == OpenStep::kNoMemory && t.machine.ems.Present()) {
        result = OpenWithKind(t, n, true, placement, step);
      }
      if (result == kOpenDone && makeCurrent) MakeCurrent(t, n);
    }
    if (result == kOpenFailed) ui.messageText[1] = "Not enough memory to allocate the edit buffer";
  }
  // At start-up a failure stays silent; OpenStartupWindows looks at buffersOpen afterwards
  // instead.
  if (result == kOpenFailed && !t.startingUp) MessageBox(ui, 2);
  return result;
}

// Drops the buffer without saving or asking, and leaves the open counts alone. False only when EMS
// memory could not be released; the window is closed even then.
bool CloseWindowSilently(WindowTable& t, int n) {
  // Read before the kind is reset below, because the release at the end depends on it.
  bool ems = IsEmsWindow(t, n);
  t.Window(n).SetBufferKind(kNoBuffer);
  t.Window(n).SetFileName("");
  ForgetRecovery(t, n);
  DestroyBuffer(t, n);
  return !ems || ReleaseEmsBuffer(t, n);
}

// False has two meanings: the close was refused and the window stays, or it was closed but its EMS
// memory was not released.
bool CloseWindow(WindowTable& t, int n) {
  if (!IsOpen(t, n)) return false;
  if (t.buffersOpen <= 1) {
    Notice(t, "One edit buffer must remain open");
    return false;
  }
  // The text of an EMS window is reachable only when mapped; saving it otherwise would write
  // another window's text to this file.
  if (IsEmsWindow(t, n) && t.mappedEmsWindow != n && !MapAndMakeCurrent(t, n)) return false;
  // The save option acts on the current window, so this one must be current before it is applied.
  MakeCurrent(t, n);
  // A save that was asked for and not done keeps the window open with its text.
  if (t.controlBlock[n]->ModifiedFlag != 0 && t.applySaveOption && !t.applySaveOption()) {
    return false;
  }
  SaveWindowState(t, n);
  // Kept for the counts below, since the close resets the window's kind.
  bool ems = IsEmsWindow(t, n);
  bool released = CloseWindowSilently(t, n);

  // Chosen after the close. With no visible window left, a hidden open one is taken and made
  // visible.
  int next = VisibleWindowCount(t) > 0 ? PreviousVisibleWindow(t) : PreviousOpenWindow(t);
  t.Window(next).SetVisible(true);
  MakeCurrent(t, next);
  EnsureFullScreenWindow(t);
  RemapCurrent(t);
  if (ems) {
    --t.emsBuffersOpen;
  } else {
    --t.dosBuffersOpen;
  }
  t.buffersOpen = static_cast<uint8_t>(t.dosBuffersOpen + t.emsBuffersOpen);
  Redraw(t, true);
  if (!released) Notice(t, "Error deallocating the edit buffer.");
  ClearClosedNames(t);
  return released;
}

// False only when an EMS window could not be mapped; a closed window or the current one gives
// true.
bool SwitchToWindow(WindowTable& t, int n) {
  int current = t.Current();
  if (n == current) return true;
  bool ok = true;
  if (!IsOpen(t, n)) {
    // A closed window: nothing changes.
  } else if (IsEmsWindow(t, n) && t.mappedEmsWindow != n) {
    ok = MapAndMakeCurrent(t, n);
  } else {
    SaveWindowState(t, current);
    MakeCurrent(t, n);
  }
  ShowCurrentWindow(t);
  return ok;
}

// Names are compared in full form, so one typed without an extension is looked up as .PAS. When
// several windows hold the file, the lowest number is returned; 0 means none.
int FindWindowHolding(WindowTable& t, std::string_view name) {
  std::string full = FullFileName(t.machine.dos, name, ".PAS");
  for (int n = 1; n <= kWindowCount; ++n) {
    if (IsOpen(t, n) && t.Window(n).FileName() == full) return n;
  }
  return 0;
}

// Unlike SwitchToWindow, this returns false when no window qualifies, and a failed mapping leads
// back to the previous window.
bool SwitchToWindowHolding(WindowTable& t, std::string_view name) {
  int n = FindWindowHolding(t, name);
  int previous = t.Current();
  if (n == previous) return true;
  if (n == 0) return false;
  SaveWindowState(t, previous);
  if (IsEmsWindow(t, n) && t.mappedEmsWindow != n) {
    if (!MapAndMakeCurrent(t, n)) {
      MakeCurrent(t, previous);
      RemapCurrent(t);
      return false;
    }
  } else {
    MakeCurrent(t, n);
  }
  ShowCurrentWindow(t);
  return true;
}

void OpenCommand(WindowTable& t, uint8_t placement, bool fromMenu) {
  int previous = t.Current();
  if (OpenWindow(t, 0, placement, true) != kOpenDone) {
    MakeCurrent(t, previous);
    RemapCurrent(t);
  }
  if (fromMenu) Redraw(t, true);
}

void CloseCommand(WindowTable& t) {
  // Tested ahead of CloseWindow's own check so that the command shows its own wording.
  if (t.buffersOpen < 2) {
    Notice(t, "One window must always be open");
    return;
  }
  CloseWindow(t, t.Current());
}

bool NextCommand(WindowTable& t, bool fromMenu) {
  bool switched = SwitchToWindow(t, NextVisibleWindow(t));
  if (switched && fromMenu) Redraw(t, true);
  return switched;
}

bool BackCommand(WindowTable& t, bool fromMenu) {
  bool switched = SwitchToWindow(t, PreviousVisibleWindow(t));
  if (switched && fromMenu) Redraw(t, true);
  return switched;
}

void ZoomCommand(WindowTable& t, bool fromMenu) {
  if (t.Window(t.Current()).FullScreen()) {
    // Unzooming the only full screen window would leave none, so at least two are needed.
    if (FullScreenWindowCount(t) < 2) {
      Notice(t, "One window must always be full screen");
      return;
    }
    Unzoom(t);
  } else {
    Zoom(t);
  }
  if (fromMenu) Redraw(t, true);
}

void HideCommand(WindowTable& t) {
  if (VisibleWindowCount(t) <= 1) {
    Notice(t, "One window must remain unhidden");
    return;
  }
  // Hidden before the switch, so the search for a visible window passes over it; the count above
  // ensures another exists.
  t.Window(t.Current()).SetVisible(false);
  SwitchToWindow(t, PreviousVisibleWindow(t));
  Redraw(t, true);
}

// Named files take precedence over a restored setup; with neither, one window asks for its file.
// If nothing opened, a NONAME buffer is the last resort before giving up.
void OpenStartupWindows(WindowTable& t, bool restoring,
                        const std::vector<std::string>& namedFiles) {
  StatusLineMessage(t.ui, "Initializing edit buffers", true);
  t.startingUp = true;
  MakeCurrent(t, 1);
  if (!namedFiles.empty()) {
    OpenNamedWindows(t, namedFiles);
  } else if (restoring) {
    int opened = 0;
    // The limit counts successful opens, not attempts: with 2 to reopen and records in windows 1,
    // 3 and 4, a cancelled 3 still lets 4 be tried.
    for (int n = 1; n <= kWindowCount && opened < t.settings.WindowsToReopen(); ++n) {
      if (t.Window(n).BufferKind() == kNoBuffer) continue;
      if (OpenWindow(t, n, kPromptFullScreen, false) == kOpenDone) ++opened;
    }
  } else {
    OpenWindow(t, 0, kPromptFullScreen, true);
  }
  if (t.buffersOpen == 0) {
    // Makes LoadIntoWindow take a new NONAME name without asking, and is cleared at once so that
    // later opens ask again.
    t.freshName = true;
    uint8_t result = OpenWindow(t, 0, kPromptFullScreen, true);
    t.freshName = false;
    if (result != kOpenDone) AbortNoBuffers(t.ui);
  }
  OfferUnnamedRecoveries(t);
  int highest = 0;
  for (int n = 1; n <= kWindowCount; ++n) {
    if (IsOpen(t, n)) {
      highest = n;
    } else {
      // Clears what a restored setup recorded for windows that were not reopened.
      t.Window(n).SetBufferKind(kNoBuffer);
      t.Window(n).SetFileName("");
    }
  }
  MakeCurrent(t, highest);
  t.startingUp = false;
  Redraw(t, true);
  PatchEngineCommands(t);
  StatusLineMessage(t.ui, "", false);
}

}  // namespace korvan
