// Allocating, mapping and releasing the EMS pages of edit buffers, and the swap reservation.
#include "windows/ems_buffers.h"

#include <string>

#include "platform/machine.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "windows/recovery.h"
#include "windows/window_table.h"

namespace korvan {

// Gives windows their EMS handles and takes turns with them in the page frame. t.emsHandle holds
// what each window owns, and t.mappedEmsWindow names the last window whose pages were all mapped.
// A switch saves the outgoing window's state while its pages are still in the frame, then maps the
// new ones, and only then makes that window current and restores its state. Allocation stores the
// handle before mapping, which looks it up there, and gives it back when mapping fails.
bool AllocateEmsBuffer(WindowTable& t, int n) {
  Ems& ems = t.machine.ems;
  uint16_t handle = kNoEmsHandle;
  if (ems.Allocate(kEmsBufferPages, handle) != kEmsOk || handle == kNoEmsHandle) return false;
  t.emsHandle[n] = handle;
  if (MapEmsBuffer(t, n, false)) return true;
  ReleaseEmsBuffer(t, n);
  return false;
}

bool MapEmsBuffer(WindowTable& t, int n, bool report) {
  // The range test comes first, so an n outside 1 to kWindowCount never indexes emsHandle.
  bool mapped = n >= 1 && n <= kWindowCount && t.emsHandle[n] != kNoEmsHandle;
  for (int page = 0; mapped && page < kEmsBufferPages; ++page) {
    mapped = t.machine.ems.Map(t.emsHandle[n], static_cast<uint16_t>(page),
                               static_cast<uint8_t>(page)) == kEmsOk;
  }
  if (mapped) {
    t.mappedEmsWindow = static_cast<uint8_t>(n);
    return true;
  }
  if (report) {
    ClearMessageText(t.ui);
    t.ui.messageText[1] = "EMS error";
    if (n >= 1 && n <= kWindowCount) {
      t.ui.messageText[1] += " accessing file";
      t.ui.messageText[2] = t.Window(n).FileName();
    }
    MessageBox(t.ui, 2);
  }
  return false;
}

bool MapAndMakeCurrent(WindowTable& t, int n) {
  int before = t.mappedEmsWindow;
  if (IsOpen(t, before) && IsEmsWindow(t, before)) {
    SaveWindowState(t, before);
    // Out of the frame its text is out of the idle procedure's reach.
    if (before != n) WritePendingRecovery(t, before);
  }
  // On failure the current window stays as it was; the box has already been shown.
  if (!MapEmsBuffer(t, n, true)) return false;
  MakeCurrent(t, n);
  RestoreWindowState(t, n);
  return true;
}

bool RemapCurrent(WindowTable& t) {
  int n = t.Current();
  if (!IsEmsWindow(t, n) || t.mappedEmsWindow == n || !IsOpen(t, n)) return true;
  return MapAndMakeCurrent(t, n);
}

bool ReleaseEmsBuffer(WindowTable& t, int n) {
  uint16_t handle = t.emsHandle[n];
  // Cleared before the driver is asked, so a refused handle is not tried again at exit. A window
  // without a handle counts as released.
  t.emsHandle[n] = kNoEmsHandle;
  return handle == kNoEmsHandle || t.machine.ems.Free(handle) == kEmsOk;
}

void ReleaseAllEmsBuffers(WindowTable& t) {
  if (!t.machine.ems.Present()) return;
  for (int n = 1; n <= kWindowCount; ++n) {
    if (t.emsHandle[n] != kNoEmsHandle) ReleaseEmsBuffer(t, n);
  }
}

void RegisterEmsRelease(WindowTable& t) {
  // The step holds a reference, so the table must still exist when the exit steps run.
  t.machine.exitSteps.Register([&t] { ReleaseAllEmsBuffers(t); });
}

bool ReserveEmsForSwapCommand(WindowTable& t) {
  Ui& ui = t.ui;
  const BufferSizing& s = t.sizing;
  ClearMessageText(ui);
  bool on = t.settings.Flag(settings_offset::kReserveEmsForSwap);
  if (!s.emsPresent) {
    ui.messageText[1] = "Your system doesn't have usable EMS memory";
  } else if (s.bufferLimitReserved == 0) {
    ui.messageText[1] = "Your system doesn't have enough";
    ui.messageText[2] = "EMS memory for a DOS memory swap.";
  } else if (on || s.bufferLimitReserved >= t.buffersOpen) {
    // Switching off needs no room; switching on needs the open buffers to fit the reserved limit.
    t.settings.SetFlag(settings_offset::kReserveEmsForSwap, !on);
    return true;
  } else {
    // With a limit of 3 and 5 buffers open, it asks for 2 to be closed.
    ui.messageText[1] = "You must close " + std::to_string(t.buffersOpen - s.bufferLimitReserved) +
                        " EMS-based buffers before";
    ui.messageText[2] = "enough EMS memory would be available for a swap";
  }
  MessageBox(ui, 2);
  return false;
}

}  // namespace korvan
