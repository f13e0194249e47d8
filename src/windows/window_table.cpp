// The table's queries, the state transfer with the engine, buffers, layout and redraw.
#include "windows/window_table.h"

#include <algorithm>
#include <new>

#include "editor/editor_engine.h"
#include "editor/editor_state.h"
#include "editor/engine_interface.h"
#include "editor/key_tables.h"
#include "platform/machine.h"
#include "ui/ui.h"
#include "windows/ems_buffers.h"
#include "windows/host_key_list.h"

namespace korvan {
namespace {

// Keeps the settings records, which exist for each of the 21 window numbers, in step with the
// engine's control blocks, which exist only for open windows. SaveWindowState copies block to
// record, and RestoreWindowState and SetEngineRect copy record to block. EMS buffers share one
// page frame, so IsLive guards the steps that need a buffer's own memory. CreateBuffer and
// DestroyBuffer leave the buffer counts and EMS handles untouched. Redraw ties these together: it
// maps the pages a window needs, draws from back to front and leaves the current window selected.
bool IsVisibleOpen(const WindowTable& t, int n) {
  return IsOpen(t, n) && t.Window(n).Visible();
}

// The first window after `from` (stepping by +1 or -1, cyclically) that `wanted` accepts;
// `from` itself comes last. 0 when none does.
template <typename Pred>
int Walk(int from, int step, Pred wanted) {
  int n = from;
  for (int i = 0; i < kWindowCount; ++i) {
    n += step;
    // Wraps at both ends: 21 + 1 = 22 becomes 1, and 1 - 1 = 0 becomes 21. With kWindowCount steps
    // each number is tried once.
    if (n > kWindowCount) n = 1;
    if (n < 1) n = kWindowCount;
    if (wanted(n)) return n;
  }
  return 0;
}

template <typename Pred>
int Count(Pred wanted) {
  int count = 0;
  for (int n = 1; n <= kWindowCount; ++n) count += wanted(n) ? 1 : 0;
  return count;
}

}  // namespace

// Window n must be open, because its control block is used without a check; RestoreWindowState
// tests this first.
void HandTextColorsToEngine(WindowTable& t, int n) {
  ControlBlock& cb = *t.controlBlock[n];
  auto w = t.Window(n);
  DisplayRecord& display = *cb.EnvironmentRef->DisplayRef;
  // All three attribute sets get the same four colours, so the window looks the same whichever set
  // is in use.
  for (uint8_t* set : {display.MonoAttrs, display.BwAttrs, display.ColorAttrs}) {
    for (int i = 0; i < 4; ++i) set[i] = w.TextColor(i);
  }
  // The engine draws with the set copied into the buffer's state, which only a live buffer's
  // memory holds; an EMS window gets it when it is next restored after its mapping.
  if (IsLive(t, n)) {
    for (int i = 0; i < 4; ++i) StateOf(cb).attributes[static_cast<size_t>(i)] = w.TextColor(i);
  }
}

namespace {

void SetEngineRect(WindowTable& t, int n) {
  ControlBlock& cb = *t.controlBlock[n];
  auto w = t.Window(n);
  cb.WindowLeft = w.LeftCol();
  cb.WindowTop = w.TopRow();
  cb.WindowRight = w.RightCol();
  cb.WindowBottom = w.BottomRow();
}

// Only the top edge moves; the other three keep their values. The record is set even for a closed
// window, the block only when there is one.
void SetTopRow(WindowTable& t, bool fullScreen, uint8_t top) {
  int n = t.Current();
  t.Window(n).SetFullScreen(fullScreen);
  t.Window(n).SetTopRow(top);
  if (IsOpen(t, n)) t.controlBlock[n]->WindowTop = top;
}

}  // namespace

// Block pointers are dropped, not freed, so no buffer may be open here. MakeCurrent comes last
// because the status tag reads the BufferKind reset above.
void ResetWindowTable(WindowTable& t) {
  for (int n = 1; n <= kWindowCount; ++n) {
    t.Window(n).SetBufferKind(kDosBuffer);
    t.controlBlock[n] = nullptr;
    t.emsHandle[n] = kNoEmsHandle;
  }
  t.dosBuffersOpen = t.emsBuffersOpen = t.buffersOpen = 0;
  t.mappedEmsWindow = 0;
  t.backgroundWindow = 0;
  MakeCurrent(t, 1);
}

void StartWindowTable(WindowTable& t) {
  t.Window(1).SetFullScreen(true);
  t.Window(1).SetVisible(true);
}

bool IsOpen(const WindowTable& t, int n) {
  return n >= 1 && n <= kWindowCount && t.controlBlock[n] != nullptr;
}

// Reads the record's BufferKind, which does not depend on a control block; that is why IsLive also
// asks IsOpen.
bool IsEmsWindow(const WindowTable& t, int n) {
  return n >= 1 && n <= kWindowCount && t.Window(n).BufferKind() == kEmsBuffer;
}

bool IsLive(const WindowTable& t, int n) {
  return IsOpen(t, n) && (!IsEmsWindow(t, n) || t.mappedEmsWindow == n);
}

ControlBlock& CurrentControlBlock(WindowTable& t) {
  return *t.controlBlock[t.Current()];
}

uint8_t KeyPromptPlacement(const WindowTable& t) {
  return t.Window(t.Current()).FullScreen() ? kPromptFullScreen : kPromptHalfWindow;
}

// The EMS tag is taken from BufferKind at this moment, so the kind must be set before the call.
void MakeCurrent(WindowTable& t, int n) {
  t.settings.SetCurrentWindow(static_cast<uint8_t>(n));
  t.ui.statusTag.window = n;
  t.ui.statusTag.ems = IsEmsWindow(t, n);
}

int FirstFreeWindow(const WindowTable& t) {
  for (int n = 1; n <= kWindowCount; ++n) {
    if (!IsOpen(t, n)) return n;
  }
  return 0;
}

// When no other window is open the walk comes full circle and returns the current one, so callers
// can compare the result with Current().
int NextOpenWindow(const WindowTable& t) {
  return Walk(t.Current(), 1, [&t](int n) { return IsOpen(t, n); });
}

int PreviousOpenWindow(const WindowTable& t) {
  return Walk(t.Current(), -1, [&t](int n) { return IsOpen(t, n); });
}

int NextVisibleWindow(const WindowTable& t) {
  return Walk(t.Current(), 1, [&t](int n) { return IsVisibleOpen(t, n); });
}

int PreviousVisibleWindow(const WindowTable& t) {
  return Walk(t.Current(), -1, [&t](int n) { return IsVisibleOpen(t, n); });
}

int OpenWindowCount(const WindowTable& t) {
  return Count([&t](int n) { return IsOpen(t, n); });
}

int VisibleWindowCount(const WindowTable& t) {
  return Count([&t](int n) { return IsVisibleOpen(t, n); });
}

int FullScreenWindowCount(const WindowTable& t) {
  return Count([&t](int n) { return IsOpen(t, n) && t.Window(n).FullScreen(); });
}

int VisibleFullScreenWindowCount(const WindowTable& t) {
  return Count([&t](int n) { return IsVisibleOpen(t, n) && t.Window(n).FullScreen(); });
}

void SaveWindowState(WindowTable& t, int n) {
  if (!IsOpen(t, n)) return;
  const ControlBlock& cb = *t.controlBlock[n];
  EditWindow w = t.Window(n);
  w.SetFileName(EngineFileName(cb));
  w.SetEditFlags(cb.ModeFlags);
  w.SetCursorPos(cb.CursorOffset);
  w.SetBlockBegin(cb.BlockBeginOffset);
  w.SetBlockEnd(cb.BlockEndOffset);
  w.SetModified(cb.ModifiedFlag);
  // ApplyWindowRects skips windows that are not live, so such a block may hold a rectangle older
  // than the record's; copying it would undo the newer layout.
  if (IsLive(t, n)) w.SetRect(cb.WindowTop, cb.WindowBottom, cb.WindowLeft, cb.WindowRight);
}

// File name and modified flag are not written back; the block's own values stand.
void RestoreWindowState(WindowTable& t, int n) {
  if (!IsOpen(t, n)) return;
  ControlBlock& cb = *t.controlBlock[n];
  auto w = t.Window(n);
  HandTextColorsToEngine(t, n);
  cb.ModeFlags = w.EditFlags();
  cb.BlockBeginOffset = w.BlockBegin();
  cb.BlockEndOffset = w.BlockEnd();
  // The text may be shorter than when the position was saved: position 500 in a text of 200 bytes
  // becomes 200, its end.
  cb.CursorOffset = std::min(w.CursorPos(), cb.TextLength);
  if (IsLive(t, n)) SetEngineRect(t, n);
}

// Changes the record only; an open window's block follows at the next RestoreWindowState. The
// flags match those CreateBuffer starts with.
void ResetWindowState(WindowTable& t, int n) {
  EditWindow w = t.Window(n);
  w.SetEditFlags(kInsertMode | kAutoIndentMode);
  w.SetCursorPos(0);
  w.SetBlockBegin(0);
  w.SetBlockEnd(0);
  w.SetModified(0);
}

// Rectangle and colours come from the record, so they must be set before the call.
bool CreateBuffer(WindowTable& t, int n, bool ems) {
  HeapArena& heap = t.machine.heap;
  uint8_t* memory = heap.Allocate(sizeof(ControlBlock));
  if (memory == nullptr) return false;
  auto* cb = new (memory) ControlBlock{};
  auto w = t.Window(n);
  EngineInitArgs args;
  args.bufferBytes = kBufferSize;
  args.windowLeft = w.LeftCol();
  args.windowTop = w.TopRow();
  args.windowRight = w.RightCol();
  args.windowBottom = w.BottomRow();
  args.snowCheck = t.settings.Flag(settings_offset::kSuppressSnow);
  args.modeFlags = kInsertMode | kAutoIndentMode;
  args.defaultExtension = ".PAS";
  args.hostKeys = kHostKeyList.data();
  args.idleProcedure = t.statusCallback;
  args.suppliedMemory = ems ? t.machine.ems.Frame() : nullptr;
  args.undoHistory = &t.undoHistory[n];
  for (int i = 0; i < 4; ++i) args.textColors[static_cast<size_t>(i)] = w.TextColor(i);
  args.syntaxColors = t.ui.hostSettings.Flag(kSyntaxColoursSetting, false);
  // A null suppliedMemory is what a conventional buffer passes, so an EMS request without a page
  // frame has to stop here instead of being taken for one.
  if (ems && args.suppliedMemory == nullptr) {
    heap.Free(memory);
    return false;
  }
  if (EngineInit(t.engine, *cb, args) != 0) {
    heap.Free(memory);
    return false;
  }
  // Entered only after EngineInit succeeded: a failed attempt has returned its memory and the
  // window still counts as closed.
  t.controlBlock[n] = cb;
  return true;
}

void DestroyBuffer(WindowTable& t, int n) {
  ControlBlock* cb = t.controlBlock[n];
  if (cb == nullptr) return;
  // The block is still needed here, so it is freed afterwards. The last argument tells whether the
  // text lies in the page frame, which CreateBuffer supplied.
  EngineDone(t.engine, *cb, cb->MemoryRef == t.machine.ems.Frame());
  t.machine.heap.Free(reinterpret_cast<uint8_t*>(cb));
  t.controlBlock[n] = nullptr;
}

// A hidden full-screen window does not count, so the current window can be zoomed although another
// one is full screen.
void EnsureFullScreenWindow(WindowTable& t) {
  if (VisibleFullScreenWindowCount(t) > 0) return;
  t.Window(t.Current()).SetVisible(true);
  Zoom(t);
}

void Zoom(WindowTable& t) {
  SetTopRow(t, true, 0);
}

void Unzoom(WindowTable& t) {
  // Record rows count from 0 and splitRow from 1: a split at row 13 gives top row 12, and Redraw's
  // indicator row is 13 again.
  SetTopRow(t, false, static_cast<uint8_t>(t.ui.splitRow - 1));
}

// The current number is kept in a local because mapping a background window can change which
// window is current.
void Redraw(WindowTable& t, bool drawCurrent) {
  HideCursor(t.ui);
  t.backgroundWindow = 0;
  int current = t.Current();
  if (!t.Window(current).FullScreen()) {
    int back = current;
    do {
      // Goes back past visible half windows: with 1 full screen and 2 and 3 halves, 3 current, it
      // tries 2 and stops at 1. It also ends at 0 when nothing is visible, or on returning to the
      // current window.
      back = Walk(back, -1, [&t](int n) { return IsVisibleOpen(t, n); });
    } while (back != 0 && back != current && !t.Window(back).FullScreen());
    if (back != 0 && back != current) {
      bool drawn = true;
      if (IsEmsWindow(t, back) && t.mappedEmsWindow != back) drawn = MapAndMakeCurrent(t, back);
      // If the mapping failed, nothing is drawn behind and backgroundWindow stays 0.
      if (drawn) {
        t.backgroundWindow = back;
        EngineEdit(t.engine, *t.controlBlock[back], kDrawAndReturn);
      }
    }
  }
  // An EMS background window may have taken the page frame, so the current window's pages are
  // mapped again before it is drawn over the background.
  if (IsEmsWindow(t, current) && t.mappedEmsWindow != current) {
    MapAndMakeCurrent(t, current);
  } else {
    MakeCurrent(t, current);
  }
  t.indicatorRow = t.Window(current).TopRow() + 1;
  // A closed window, or an EMS window whose mapping just failed, has no reachable state to draw
  // from.
  if (drawCurrent && IsLive(t, current)) {
    EngineEdit(t.engine, *t.controlBlock[current], kDrawAndReturn);
  }
  if (t.refreshIndicators) t.refreshIndicators();
}

void ApplyWindowRects(WindowTable& t) {
  for (int n = 1; n <= kWindowCount; ++n) {
    // An EMS window outside the frame gets its rectangle from RestoreWindowState once it is live.
    if (IsLive(t, n)) SetEngineRect(t, n);
  }
}

void PatchEngineCommands(WindowTable& t) {
  RebindForHostDialogs(t.engine.keyTables);
}

void PrepareWindowsForSave(WindowTable& t) {
  for (int n = 1; n <= kWindowCount; ++n) {
    // Other EMS windows keep what their records already hold.
    if (IsLive(t, n)) SaveWindowState(t, n);
  }
  t.settings.SetWindowsToReopen(t.buffersOpen);
}

}  // namespace korvan
