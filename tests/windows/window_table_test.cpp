// The table's key list, queries, state transfer, redraw with a background window, the engine
// command patch and the preparation for writing the configuration.
#include "windows/window_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/key_tables.h"
#include "ui/screen_rows.h"
#include "window_fixture.h"
#include "windows/host_key_list.h"

namespace korvan::testing {
namespace {

// Walks the list as length-prefixed entries: a count byte, then that many key bytes, until a count
// of 0 or the end of the array. An entry 2, 11, 17 takes three bytes, so the step is the count
// plus one. An entry's index in the result is its exit code, so the order of the list matters.
std::vector<std::vector<uint8_t>> HostKeyEntries() {
  std::vector<std::vector<uint8_t>> entries;
  for (size_t i = 0; i < kHostKeyList.size() && kHostKeyList[i] != 0; i += kHostKeyList[i] + 1) {
    entries.emplace_back(kHostKeyList.begin() + static_cast<long>(i) + 1,
                         kHostKeyList.begin() + static_cast<long>(i) + 1 + kHostKeyList[i]);
  }
  return entries;
}

TEST(HostKeyList, EntriesByExitCode) {
  std::vector<std::vector<uint8_t>> entries = HostKeyEntries();
  ASSERT_EQ(entries.size(), static_cast<size_t>(kHostKeyCount));
  EXPECT_EQ(kHostKeyList.back(), 0);
  struct Case {
    int code;
    std::vector<uint8_t> keys;
  };
  const Case cases[] = {
      {0, {11, 17}},  {1, {0, 59}},  {8, {0, 66}},   {9, {11, 16}},  {10, {0, 37}},
      {11, {11, 19}}, {12, {0, 45}}, {13, {11, 18}}, {14, {11, 23}}, {15, {0, 33}},
      {23, {0, 24}},  {24, {17, 1}}, {25, {17, 6}},  {26, {12}},     {27, {0, 50}},
      {28, {0, 113}}, {29, {0, 30}}, {30, {11, 48}}, {39, {11, 57}}, {40, {17, 48}},
      {49, {17, 57}}, {50, {0, 67}}, {51, {0, 68}},  {52, {0, 111}}, {53, {0, 110}},
  };
  for (const Case& c : cases) EXPECT_EQ(entries[static_cast<size_t>(c.code)], c.keys) << c.code;
  // The engine finds the typed sequences in it.
  const uint8_t f9[] = {0, 67};
  // The slot counts from zero, like the exit codes: {0, 67} is entry 50 in the table above.
  EXPECT_EQ(MatchKeys(kHostKeyList.data(), f9).slot, 50);
}

// With window 2 closed, window 4 hidden and window 3 not full screen, 1, 3, 4 and 5 are open and
// 1, 3 and 5 visible. From 3 the next open window is 4 but the next visible one is 5; from 5 both
// walks wrap to 1.
TEST(WindowQueries, WalkCyclicallyFromTheCurrentWindow) {
  WindowRig rig(8 * kDosBufferCost + 16384 + 8192, 0);
  WindowTable& t = *rig.t;
  rig.OpenMany(5);
  CloseWindow(t, 2);
  t.Window(4).SetVisible(false);
  t.Window(3).SetFullScreen(false);
  struct Case {
    int current;
    int nextOpen, previousOpen, nextVisible, previousVisible;
  };
  const Case cases[] = {
      {1, 3, 5, 3, 5},
      {3, 4, 1, 5, 1},
      {5, 1, 4, 1, 3},
  };
  for (const Case& c : cases) {
    MakeCurrent(t, c.current);
    EXPECT_EQ(NextOpenWindow(t), c.nextOpen) << c.current;
    EXPECT_EQ(PreviousOpenWindow(t), c.previousOpen) << c.current;
    EXPECT_EQ(NextVisibleWindow(t), c.nextVisible) << c.current;
    EXPECT_EQ(PreviousVisibleWindow(t), c.previousVisible) << c.current;
  }
  EXPECT_EQ(FirstFreeWindow(t), 2);
  EXPECT_EQ(OpenWindowCount(t), 4);
  EXPECT_EQ(VisibleWindowCount(t), 3);
  EXPECT_EQ(FullScreenWindowCount(t), 3);
  // Windows 1, 4 and 5 are full screen, and hiding 4 leaves two of them visible.
  EXPECT_EQ(VisibleFullScreenWindowCount(t), 2);
}

TEST(WindowState, SaveAndRestoreCarryPositionsAndFlags) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(1);
  rig.Edit("0123456789");
  ControlBlock& cb = *t.controlBlock[1];
  cb.CursorOffset = 4;
  cb.BlockBeginOffset = 2;
  cb.BlockEndOffset = 6;
  cb.ModeFlags = kInsertMode | kBlockShownMode;
  SaveWindowState(t, 1);
  // A handle on the table's record, not a snapshot: what is set through it below is what
  // RestoreWindowState reads, and it shows the reset afterwards.
  EditWindow w = t.Window(1);
  EXPECT_EQ(w.FileName(), "C:\\A1.PAS");
  EXPECT_EQ(w.CursorPos(), 4);
  EXPECT_EQ(w.BlockBegin(), 2);
  EXPECT_EQ(w.BlockEnd(), 6);
  EXPECT_EQ(w.EditFlags(), kInsertMode | kBlockShownMode);
  EXPECT_NE(w.Modified(), 0);

  // A saved cursor past the text comes back at its end.
  w.SetCursorPos(500);
  // These values differ from the ones saved above (block begin 2, block shown), so the checks can
  // only pass if the restore writes the control block.
  w.SetBlockBegin(1);
  w.SetEditFlags(kInsertMode | kAutoIndentMode);
  w.SetRect(3, 20, 0, 79);
  RestoreWindowState(t, 1);
  EXPECT_EQ(cb.CursorOffset, 10);
  EXPECT_EQ(cb.BlockBeginOffset, 1);
  EXPECT_EQ(cb.ModeFlags, kInsertMode | kAutoIndentMode);
  EXPECT_EQ(cb.WindowTop, 3);
  EXPECT_EQ(cb.WindowBottom, 20);

  ResetWindowState(t, 1);
  EXPECT_EQ(w.EditFlags(), 3);
  EXPECT_EQ(w.CursorPos() + w.BlockBegin() + w.BlockEnd() + w.Modified(), 0);
}

// While an EMS window is unmapped, neither restore nor save passes its rectangle between record
// and control block; the switch that maps it does.
TEST(WindowState, UnmappedEmsWindowKeepsItsRectangleUntilMapped) {
  WindowRig rig(16384 + 8192, 3 * 64);
  WindowTable& t = *rig.t;
  rig.OpenMany(2);  // both in EMS; window 2 is mapped
  ASSERT_EQ(t.mappedEmsWindow, 2);
  t.Window(1).SetRect(12, 23, 0, 79);
  RestoreWindowState(t, 1);
  EXPECT_EQ(t.controlBlock[1]->WindowTop, 0);
  // A row that differs from the record's 12, so that a save copying the rectangle of the unmapped
  // window would show.
  t.controlBlock[1]->WindowTop = 5;
  SaveWindowState(t, 1);
  EXPECT_EQ(t.Window(1).TopRow(), 12);
  ASSERT_TRUE(SwitchToWindow(t, 1));
  EXPECT_EQ(t.controlBlock[1]->WindowTop, 12);
}

TEST(Redraw, DrawsTheNearestEarlierVisibleFullScreenWindowBehindAHalfWindow) {
  struct Case {
    const char* memory;
    uint32_t heap, emsKb;
  };
  const Case cases[] = {
      {"conventional", 4 * kDosBufferCost + 16384 + 8192, 0},
      {"EMS", 16384 + 8192, 4 * 64},
  };
  for (const Case& c : cases) {
    WindowRig rig(c.heap, c.emsKb);
    WindowTable& t = *rig.t;
    rig.OpenMany(3);
    for (int n = 1; n <= 3; ++n) {
      // Edit types into the current window, so each window must be switched to before it gets its
      // text.
      SwitchToWindow(t, n);
      rig.Edit("text of window " + std::to_string(n));
    }
    SwitchToWindow(t, 2);
    // Window 2 would be the nearest earlier one; hidden, it is passed over and the search ends at
    // window 1.
    t.Window(2).SetVisible(false);
    SwitchToWindow(t, 3);
    Unzoom(t);
    // Wipes what the earlier edits drew, so the text read back below comes from this Redraw.
    rig.machine->video.Clear(0x07);
    Redraw(t, true);
    EXPECT_EQ(t.backgroundWindow, 1) << c.memory;
    EXPECT_EQ(t.Current(), 3) << c.memory;
    EXPECT_EQ(rig.machine->video.ReadChars(2, 1, 16), "text of window 1") << c.memory;
    int split = rig.ui->splitRow;
    // The half window's top line is on the split row itself and its text starts one row lower.
    EXPECT_EQ(rig.machine->video.ReadChars(split + 1, 1, 16), "text of window 3") << c.memory;
    EXPECT_EQ(t.indicatorRow, split) << c.memory;
    EXPECT_EQ(rig.ui->statusTag.window, 3) << c.memory;
    EXPECT_EQ(rig.ui->statusTag.ems, c.emsKb != 0) << c.memory;
    // The current window is still the one edited.
    rig.Edit("!");
    EXPECT_EQ(rig.Text(3), "text of window 3!^") << c.memory;
  }
}

// The half window 1 and the mapped window 3 get their new rows at once, while window 2 keeps
// bottom row 23 in its control block until the switch to it brings 48.
TEST(ApplyWindowRects, FiftyRowsReachTheLiveEnginesNowAndAnUnmappedOneWhenMapped) {
  WindowRig rig(kDosBufferCost + 16384 + 8192, 2 * 64);
  WindowTable& t = *rig.t;
  rig.OpenMany(3);  // 1 conventional, 2 and 3 in EMS with 3 mapped
  // Window 1 is conventional, so making it current leaves window 3 mapped.
  SwitchToWindow(t, 1);
  t.Window(1).SetFullScreen(false);
  rig.settings.SetFlag(settings_offset::kLargeRows, true);
  ApplyRows(*rig.ui);
  ApplyWindowRects(t);
  struct Case {
    int window;
    uint8_t top, bottom;
  };
  const Case now[] = {{1, 23, 48}, {2, 0, 23}, {3, 0, 48}};
  for (const Case& c : now) {
    EXPECT_EQ(t.controlBlock[static_cast<size_t>(c.window)]->WindowTop, c.top) << c.window;
    EXPECT_EQ(t.controlBlock[static_cast<size_t>(c.window)]->WindowBottom, c.bottom) << c.window;
  }
  ASSERT_TRUE(SwitchToWindow(t, 2));
  EXPECT_EQ(t.controlBlock[2]->WindowBottom, 48);
}

// Only the last key byte of each slot is compared, so the test does not fix the bytes before it.
TEST(PatchEngineCommands, HostDialogCommandsRunOnlyFromQueuedBytes) {
  WindowRig rig;
  PatchEngineCommands(*rig.t);
  std::span<uint8_t> control(rig.engine->keyTables.control);
  struct Case {
    int slot;
    uint8_t key;
  };
  const Case cases[] = {{46, 0xFA}, {47, 0xFB}, {49, 0xF3}, {59, 0xF1}, {60, 0xF0}, {61, 0xF2}};
  for (const Case& c : cases) EXPECT_EQ(SlotKeys(control, c.slot).back(), c.key) << c.slot;
}

// Closing window 2 leaves a count of 2, yet window 3 keeps its number: the open records may have a
// gap between them.
TEST(PrepareWindowsForSave, RecordsHoldTheLiveStateAndTheOpenCount) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  CloseWindow(t, 2);
  SwitchToWindow(t, 1);
  rig.Edit("abc");
  PrepareWindowsForSave(t);
  EXPECT_EQ(rig.settings.WindowsToReopen(), 2);
  // The test never calls SaveWindowState itself; the cursor behind "abc" must be in the record
  // once the preparation is done.
  EXPECT_EQ(t.Window(1).CursorPos(), 3);
  EXPECT_EQ(t.Window(2).BufferKind(), kNoBuffer);
  EXPECT_EQ(t.Window(2).FileName(), "");
  EXPECT_EQ(t.Window(3).FileName(), "C:\\A3.PAS");
}

}  // namespace
}  // namespace korvan::testing
