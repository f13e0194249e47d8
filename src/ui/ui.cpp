// Start-up of the user-interface services, the screen stack, the frame style and the user
// screen.
#include "ui/ui.h"

#include "config/default_colors.h"
#include "ui/key_waits.h"

namespace korvan {

// Sets up the shared screen state and keeps whole-screen copies for views that cover everything.
// UiInit must run before the display is used, as it captures the user's screen and then clears it.
// PushScreen and PopScreen work as a stack over a few slots, and ShowUserScreen uses them to show
// the captured text and return.
Ui::Ui(Machine& m, Settings& s) : machine(m), settings(s) {
  // The callback holds this object's address, so a Ui must stay where it was built.
  lineOptions.refuse = [this] { Beep(*this); };
}

Ui::~Ui() {
  // The copies live in the machine's heap, so the machine must outlive the Ui.
  for (ScreenSlot& slot : screenStack) machine.heap.Free(slot.copy.copy);
  machine.heap.Free(statusSave.copy);
}

void UiInit(Ui& ui) {
  ui.screenRows = 25;
  ui.splitRow = 13;
  // Must come after screenRows is set, which bounds the capture, and before the row change and
  // Clear, which alter the screen.
  CaptureUserScreen(ui);
  ui.startRows = ui.machine.video.Rows();
  VideoAdapter adapter = ui.machine.config.adapter;
  ui.settings.SetFlag(settings_offset::kColorMonitor, AdapterHasColor(adapter));
  if (ui.machine.video.Rows() != 25) ui.machine.video.SetRows(25);
  ApplyDefaultColors(ui.settings);
  HideCursor(ui);
  ui.settings.SetFlag(settings_offset::kSuppressSnow, AdapterHasSnow(adapter));
  ui.machine.video.Clear(ui.Color(kNormalBackground));
  for (ScreenSlot& slot : ui.screenStack) ui.machine.heap.Free(slot.copy.copy), slot = {};
  ui.frameStyle = FrameStyle::kSingle;
}

void PushScreen(Ui& ui) {
  for (ScreenSlot& slot : ui.screenStack) {
    if (!slot.copy.Empty()) continue;
    VideoMemory& video = ui.machine.video;
    slot.copy = video.SaveRect(ui.machine.heap, 1, 1, ui.screenRows, VideoMemory::kColumns);
    // The slot stays free when the save fails, and the cursor is not recorded.
    if (slot.copy.Empty()) return;
    slot.cursorRow = video.CursorRow();
    slot.cursorCol = video.CursorCol();
    slot.cursorShape = video.GetCursorShape();
    return;
  }
}

void PopScreen(Ui& ui) {
  // Pushing fills the lowest free slot, so the highest one taken is the newest.
  for (int i = Ui::kScreenSlots - 1; i >= 0; --i) {
    ScreenSlot& slot = ui.screenStack[static_cast<size_t>(i)];
    if (slot.copy.Empty()) continue;
    VideoMemory& video = ui.machine.video;
    video.RestoreRect(ui.machine.heap, slot.copy);
    slot.copy = {};
    video.SetCursorShape(slot.cursorShape);
    video.SetCursor(slot.cursorRow, slot.cursorCol);
    return;
  }
}

void SetSingleFrame(Ui& ui) {
  ui.frameStyle = FrameStyle::kSingle;
}

void SetDoubleFrame(Ui& ui) {
  ui.frameStyle = FrameStyle::kDouble;
}

void HideCursor(Ui& ui) {
  ui.machine.video.SetCursorShape(kHiddenCursor);
}

void CaptureUserScreen(Ui& ui) {
  for (std::string& line : ui.userScreen) line.clear();
  VideoMemory& video = ui.machine.video;
  for (int row = 1; row <= ui.screenRows && row <= video.Rows(); ++row) {
    ui.userScreen[static_cast<size_t>(row - 1)] = video.ReadChars(row, 1, VideoMemory::kColumns);
  }
}

void ShowUserScreen(Ui& ui) {
  // Pushed before the cursor is hidden, so that PopScreen brings back the shape it had.
  PushScreen(ui);
  HideCursor(ui);
  VideoMemory& video = ui.machine.video;
  uint8_t attr = ui.Color(kNormalBackground);
  video.Clear(attr);
  for (int row = 1; row <= ui.screenRows; ++row) {
    video.WriteString(row, 1, ui.userScreen[static_cast<size_t>(row - 1)], attr);
  }
  WaitForKey(ui);
  PopScreen(ui);
}

}  // namespace korvan
