// Opening, closing and switching windows on a small machine: conventional buffers first, then
// EMS, the limits, and what a switch keeps.
#include "windows/window_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/editor_state.h"
#include "ui/status_line.h"
#include "window_fixture.h"
#include "windows/ems_buffers.h"

namespace korvan::testing {
namespace {

TEST(OpenWindow, FillsConventionalMemoryThenEmsThenRefuses) {
  WindowRig rig;
  // Taken before the first buffer and compared at the end of the test. The largest free block
  // returns to this size only when the buffers are given back and the pieces join up again.
  uint32_t heapFree = rig.machine->heap.LargestFree();
  EXPECT_EQ(rig.t->sizing.maxDosBuffers, 2);
  EXPECT_EQ(rig.t->sizing.maxEmsBuffers, 2);
  // Keys are queued before the call that reads them; this Esc dismisses the notice for the fifth
  // window, whose "-" follows two conventional buffers (0) and two in EMS (1).
  rig.host.Keys({kEscKey});
  EXPECT_EQ(rig.OpenMany(5), "0011-");
  EXPECT_EQ(rig.Message(), "Not enough memory to allocate the edit buffer");
  EXPECT_EQ(rig.t->dosBuffersOpen, 2);
  EXPECT_EQ(rig.t->emsBuffersOpen, 2);
  EXPECT_EQ(rig.t->buffersOpen, 4);
  EXPECT_EQ(rig.t->Current(), 4);
  EXPECT_EQ(rig.t->Window(5).BufferKind(), kNoBuffer);

  ShowStatusTag(*rig.ui);
  int row = rig.ui->screenRows;
  EXPECT_EQ(rig.machine->video.ReadChars(row, 78, 3), "EMS");
  SwitchToWindow(*rig.t, 1);
  ShowStatusTag(*rig.ui);
  EXPECT_EQ(rig.machine->video.ReadChars(row, 78, 3), "DOS");
  EXPECT_EQ(rig.machine->video.ReadChars(row, 1, 1), "1");

  // Window 4 is not current, window 1 is; with 3 gone as well, window 2 is the last buffer, and
  // both ways of closing it are refused, each with its own message.
  for (int n : {4, 1, 3}) {
    EXPECT_TRUE(CloseWindow(*rig.t, n)) << "window " << n;
  }
  EXPECT_EQ(rig.t->buffersOpen, 1);
  EXPECT_EQ(rig.t->Current(), 2);
  rig.host.Keys({kEscKey});
  EXPECT_FALSE(CloseWindow(*rig.t, 2));
  EXPECT_EQ(rig.Message(), "One edit buffer must remain open");
  rig.host.Keys({kEscKey});
  CloseCommand(*rig.t);
  EXPECT_EQ(rig.Message(), "One window must always be open");

  // Window 1 is free again and takes the next buffer in conventional memory.
  EXPECT_EQ(rig.OpenMany(1), "0");
  EXPECT_EQ(rig.t->Current(), 1);
  CloseWindow(*rig.t, 2);
  rig.host.Keys({kEscKey});
  EXPECT_FALSE(CloseWindow(*rig.t, 1));
  // The silent close takes even the last buffer, which CloseWindow has just refused, so that the
  // memory can be compared with its full amount.
  CloseWindowSilently(*rig.t, 1);
  EXPECT_EQ(rig.machine->heap.LargestFree(), heapFree);
  uint16_t freePages = 0, totalPages = 0;
  rig.machine->ems.PageCounts(freePages, totalPages);
  EXPECT_EQ(freePages, totalPages);
}

TEST(OpenWindow, TakesTheLowestFreeWindowWithinTheLimit) {
  struct Case {
    std::vector<int> open;  // opened in order, then the ones in `close` closed
    std::vector<int> close;
    int expected;  // the window the next Open takes, 0 when refused
  };
  const Case cases[] = {
      {{1, 2, 3}, {2}, 2},
      {{1, 2, 3}, {}, 4},
      {{1, 2, 3, 4}, {}, 0},  // window 5 is above the limit of 4
      {{1, 2, 3, 4}, {2}, 2},
  };
  for (const Case& c : cases) {
    // Heap for six buffers and no EMS: the refusal must come from the limit of 4, not from lack of
    // memory.
    WindowRig rig(6 * kDosBufferCost + 16384 + 4096, 0);
    rig.t->sizing.bufferLimit = 4;
    for (size_t i = 0; i < c.open.size(); ++i) rig.OpenMany(1);
    for (int n : c.close) CloseWindow(*rig.t, n);
    rig.host.Keys({kEscKey});
    uint8_t result = rig.Open("NEXT.PAS");
    EXPECT_EQ(result == kOpenDone ? rig.t->Current() : 0, c.expected)
        << ::testing::PrintToString(c.open);
  }
}

TEST(OpenWindow, CancelledChoiceLeavesTheWindowClosedAndGivesMemoryBack) {
  WindowRig rig;
  rig.OpenMany(1);
  uint32_t heapFree = rig.machine->heap.TotalFree();
  // No name is queued any more, so the file layer answers kOpenCancelled when the buffer is
  // already allocated; the open has to undo the allocation and the count.
  EXPECT_EQ(OpenWindow(*rig.t, 0, kPromptMenu, true), kOpenCancelled);
  EXPECT_EQ(rig.t->Window(2).BufferKind(), kNoBuffer);
  EXPECT_FALSE(IsOpen(*rig.t, 2));
  EXPECT_EQ(rig.t->buffersOpen, 1);
  EXPECT_EQ(rig.machine->heap.TotalFree(), heapFree);

  // The Open command puts the window it came from back.
  OpenCommand(*rig.t, kPromptMenu, false);
  EXPECT_EQ(rig.t->Current(), 1);
}

TEST(OpenWindow, AllWindowsOpen) {
  // There is no EMS and the heap has no room for a 22nd buffer either, yet the message below is
  // about the full table, which therefore takes precedence.
  WindowRig rig(21 * kDosBufferCost + 16384 + 8192, 0);
  EXPECT_EQ(rig.OpenMany(21), std::string(21, '0'));
  rig.host.Keys({kEscKey});
  EXPECT_EQ(rig.Open("ONEMORE.PAS"), kOpenFailed);
  EXPECT_EQ(rig.Message(), "All windows are open");
}

TEST(SwitchToWindow, EmsWindowsKeepTheirStateByteForByte) {
  WindowRig rig(kTwoBufferHeap, kTwoBufferEmsKb);
  WindowTable& t = *rig.t;
  // Windows 1 and 2 take the conventional memory; 3 and 4 go to EMS.
  rig.OpenMany(4);
  ASSERT_TRUE(IsEmsWindow(t, 3) && IsEmsWindow(t, 4));
  SwitchToWindow(t, 3);
  rig.Edit("three\rlines\rof text\x0b\x02");  // Ctrl-K B marks the block start at the end
  ControlBlock& cb3 = *t.controlBlock[3];
  cb3.CursorOffset = 5;
  // The copy must be made while window 3 is mapped, because EMS windows take turns in the same
  // pages. It covers the state ahead of the text as well as the text: kTextStart bytes plus
  // TextLength.
  std::vector<uint8_t> state3(cb3.BufferRef, cb3.BufferRef + kTextStart + cb3.TextLength);

  ASSERT_TRUE(SwitchToWindow(t, 4));
  EXPECT_EQ(t.mappedEmsWindow, 4);
  EXPECT_EQ(t.Window(3).CursorPos(), 5);  // saved before window 4's pages came in
  EXPECT_EQ(t.Window(3).BlockBegin(), cb3.BlockBeginOffset);
  rig.Edit("four");
  ASSERT_TRUE(SwitchToWindow(t, 1));
  rig.Edit("one");
  ASSERT_TRUE(SwitchToWindow(t, 3));
  EXPECT_EQ(t.mappedEmsWindow, 3);
  EXPECT_EQ(rig.Text(3), "three^\r\nlines\r\nof text");
  EXPECT_EQ(std::memcmp(state3.data(), cb3.BufferRef, state3.size()), 0);
  // Window 4 has to be mapped before its text is read, while window 1 lies in conventional memory
  // and can be read from any window.
  ASSERT_TRUE(SwitchToWindow(t, 4));
  EXPECT_EQ(rig.Text(4), "four^");
  EXPECT_EQ(rig.Text(1), "one^");
}

TEST(SwitchToWindow, FailedMappingIsReportedAndLeavesTheCurrentWindow) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(4);
  SwitchToWindow(t, 1);
  // The driver loses window 3's pages.
  rig.machine->ems.Free(t.emsHandle[3]);
  rig.host.Keys({kEscKey});
  EXPECT_FALSE(SwitchToWindow(t, 3));
  EXPECT_EQ(rig.Message(), "EMS error accessing file|" + t.Window(3).FileName());
  EXPECT_EQ(t.Current(), 1);

  // The name A3 finds window 3, whose mapping fails again, so the second notice needs its own key.
  rig.host.Keys({kEscKey});
  EXPECT_FALSE(SwitchToWindowHolding(t, "A3"));
  EXPECT_EQ(t.Current(), 1);
  // Case does not matter and the extension may be left out, but a different one does not match: A4
  // finds A4.PAS, while A4.TXT finds nothing and gives 0.
  EXPECT_TRUE(SwitchToWindowHolding(t, "a2.pas"));
  EXPECT_EQ(t.Current(), 2);
  EXPECT_FALSE(SwitchToWindowHolding(t, "NOSUCH"));
  EXPECT_EQ(FindWindowHolding(t, "A4"), 4);
  EXPECT_EQ(FindWindowHolding(t, "A4.TXT"), 0);
}

TEST(SwitchToWindow, ClosedWindowChangesNothing) {
  WindowRig rig;
  rig.OpenMany(2);
  // True means that nothing failed, not that the window became current: for a window that is not
  // open the call returns true and stays on window 2.
  EXPECT_TRUE(SwitchToWindow(*rig.t, 7));
  EXPECT_EQ(rig.t->Current(), 2);
}

// A compile error, a place marker or Load's "Switch windows" may lead to a hidden window: it is
// shown, so that the window being edited is never one that Next, Back and the screen pass over.
TEST(SwitchToWindow, ShowsTheHiddenWindowItGoesTo) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  t.Window(1).SetVisible(false);
  t.Window(3).SetVisible(false);
  SwitchToWindow(t, 2);
  EXPECT_TRUE(SwitchToWindow(t, 1));
  EXPECT_EQ(t.Current(), 1);
  EXPECT_TRUE(t.Window(1).Visible());
  EXPECT_TRUE(SwitchToWindowHolding(t, t.Window(3).FileName()));  // an EMS window
  EXPECT_EQ(t.Current(), 3);
  EXPECT_TRUE(t.Window(3).Visible());
  NextCommand(t, false);
  EXPECT_EQ(t.Current(), 1);
}

TEST(NextAndBack, WalkVisibleWindowsCyclically) {
  struct Case {
    int from;
    bool next;
    int expected;
  };
  // Windows 1 to 4 open, 3 hidden.
  const Case cases[] = {{1, true, 2}, {2, true, 4}, {4, true, 1}, {1, false, 4}, {4, false, 2}};
  for (const Case& c : cases) {
    WindowRig rig;
    rig.OpenMany(4);
    // Next from 2 and Back from 4 have to skip this window; Next from 4 and Back from 1 wrap round
    // the ends.
    rig.t->Window(3).SetVisible(false);
    SwitchToWindow(*rig.t, c.from);
    if (c.next) {
      NextCommand(*rig.t, false);
    } else {
      BackCommand(*rig.t, false);
    }
    EXPECT_EQ(rig.t->Current(), c.expected) << c.from << (c.next ? " next" : " back");
  }
}

TEST(CloseWindow, AppliesTheSaveOptionOfAModifiedBufferAndChoosesThePreviousVisibleWindow) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(4);
  SwitchToWindow(t, 3);
  rig.Edit("changed");
  SwitchToWindow(t, 1);
  EXPECT_TRUE(CloseWindow(t, 3));  // an EMS window, not mapped when asked
  // The fixture notes which window is current when the save option runs, so "3" shows that
  // CloseWindow went to window 3 for it. Afterwards window 2 is current, the one before 3, not
  // window 1, where the call was made.
  EXPECT_EQ(rig.saveOptionWindows, "3");
  EXPECT_EQ(t.Current(), 2);
  EXPECT_EQ(t.Window(3).FileName(), "");
  EXPECT_EQ(t.emsBuffersOpen, 1);
  EXPECT_TRUE(CloseWindow(t, 2));  // unchanged: no save option
  EXPECT_EQ(rig.saveOptionWindows, "3");
  EXPECT_EQ(t.Current(), 1);
}

TEST(CloseWindow, WithEveryOtherWindowHiddenMakesThePreviousOpenOneVisible) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  t.Window(1).SetVisible(false);
  t.Window(2).SetVisible(false);
  // Both are made half windows, so the full screen checked below must come from the close: the
  // only window shown may not stay a half.
  t.Window(2).SetFullScreen(false);
  t.Window(1).SetFullScreen(false);
  EXPECT_TRUE(CloseWindow(t, 3));
  EXPECT_EQ(t.Current(), 2);
  EXPECT_TRUE(t.Window(2).Visible());
  EXPECT_TRUE(t.Window(2).FullScreen());
  EXPECT_EQ(t.controlBlock[2]->WindowTop, 0);
}

TEST(ZoomCommand, KeepsOneFullScreenWindow) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(1);
  Unzoom(t);  // a half window as the only one
  ZoomCommand(t, false);
  EXPECT_TRUE(t.Window(1).FullScreen());
  rig.host.Keys({kEscKey});
  ZoomCommand(t, false);
  EXPECT_EQ(rig.Message(), "One window must always be full screen");
  EXPECT_TRUE(t.Window(1).FullScreen());

  rig.OpenMany(1);
  // Zooming the second window turns it into the lower half with window 1 behind it; zooming again
  // fills the screen and sets backgroundWindow to 0, for none.
  ZoomCommand(t, true);
  EXPECT_FALSE(t.Window(2).FullScreen());
  // Window tops count rows from 0 and indicatorRow from 1, so the same screen line is splitRow - 1
  // here and splitRow there.
  EXPECT_EQ(t.Window(2).TopRow(), rig.ui->splitRow - 1);
  EXPECT_EQ(t.controlBlock[2]->WindowTop, rig.ui->splitRow - 1);
  EXPECT_EQ(t.backgroundWindow, 1);
  EXPECT_EQ(t.indicatorRow, rig.ui->splitRow);
  ZoomCommand(t, true);
  EXPECT_TRUE(t.Window(2).FullScreen());
  EXPECT_EQ(t.controlBlock[2]->WindowTop, 0);
  EXPECT_EQ(t.backgroundWindow, 0);
}

TEST(HideCommand, MovesToThePreviousVisibleWindowWrapping) {
  WindowRig rig;
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  SwitchToWindow(t, 1);
  // No window comes before 1, so the search wraps to 3, the highest visible one; hiding 3 then
  // leads to 2, the last visible window, which cannot be hidden.
  HideCommand(t);
  EXPECT_FALSE(t.Window(1).Visible());
  EXPECT_EQ(t.Current(), 3);
  HideCommand(t);
  EXPECT_EQ(t.Current(), 2);
  rig.host.Keys({kEscKey});
  HideCommand(t);
  EXPECT_EQ(rig.Message(), "One window must remain unhidden");
  EXPECT_TRUE(t.Window(2).Visible());
}

}  // namespace
}  // namespace korvan::testing
