// EMS buffers: the mapping follows the current window, pages come back at close and at the
// program's end, and "Reserve EMS for swap" keeps to the limits.
#include "windows/ems_buffers.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace korvan::testing {
namespace {

uint16_t FreePages(Machine& machine) {
  uint16_t freePages = 0, totalPages = 0;
  machine.ems.PageCounts(freePages, totalPages);
  return freePages;
}

TEST(EmsBuffers, PagesFollowTheWindowsAndComeBackAtTheEnd) {
  WindowRig rig(16384 + 8192, 3 * 64);
  WindowTable& t = *rig.t;
  RegisterEmsRelease(t);
  uint16_t freeAtStart = FreePages(*rig.machine);
  EXPECT_EQ(rig.OpenMany(3), "111");
  EXPECT_EQ(FreePages(*rig.machine), freeAtStart - 3 * kEmsBufferPages);
  EXPECT_EQ(t.mappedEmsWindow, 3);
  rig.Edit("window 3");
  SaveWindowState(t, 3);
  ASSERT_TRUE(MapEmsBuffer(t, 1, true));  // a plain map leaves the current window
  EXPECT_EQ(t.Current(), 3);
  EXPECT_EQ(rig.Text(1), "^");
  ASSERT_TRUE(RemapCurrent(t));
  EXPECT_EQ(t.mappedEmsWindow, 3);
  EXPECT_EQ(rig.Text(3), "window 3^");

  EXPECT_TRUE(CloseWindow(t, 2));
  EXPECT_EQ(FreePages(*rig.machine), freeAtStart - 2 * kEmsBufferPages);
  EXPECT_EQ(t.emsHandle[2], kNoEmsHandle);
  rig.machine->exitSteps.RunAll();
  EXPECT_EQ(FreePages(*rig.machine), freeAtStart);
}

TEST(EmsBuffers, CloseOfAnUnmappableWindowStops) {
  WindowRig rig(16384 + 8192, 3 * 64);
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  SwitchToWindow(t, 1);
  rig.machine->ems.Free(t.emsHandle[2]);
  // Window 2's pages are gone: it cannot be mapped, so its save option must not run on the
  // text another window left in the frame.
  rig.host.Keys({kEscKey});
  EXPECT_FALSE(CloseWindow(t, 2));
  EXPECT_EQ(rig.Message(), "EMS error accessing file|C:\\A2.PAS");
  EXPECT_TRUE(IsOpen(t, 2));
  EXPECT_EQ(t.Current(), 1);
}

TEST(EmsBuffers, FailedReleaseAtCloseIsReported) {
  WindowRig rig(16384 + 8192, 3 * 64);
  WindowTable& t = *rig.t;
  rig.OpenMany(3);
  // Window 3 is mapped, but the driver does not know the handle it gives back.
  t.emsHandle[3] = 60;
  rig.host.Keys({kEscKey});
  EXPECT_FALSE(CloseWindow(t, 3));
  EXPECT_EQ(rig.Message(), "Error deallocating the edit buffer.");
  EXPECT_FALSE(IsOpen(t, 3));
  EXPECT_EQ(t.emsBuffersOpen, 2);
}

TEST(ReserveEmsForSwap, TogglesOnlyWhenTheOpenBuffersLeaveRoom) {
  struct Case {
    const char* what;
    uint32_t heap, emsKb;
    int open;
    bool on;
    bool after;
    std::string message;
  };
  const Case cases[] = {
      {"no EMS", kTwoBufferHeap, 0, 1, false, false, "Your system doesn't have usable EMS memory"},
      {"no room for a swap", 16384 + 8192, 128, 1, false, false,
       "Your system doesn't have enough|EMS memory for a DOS memory swap."},
      {"on", kTwoBufferHeap, 128, 3, true, false, ""},
      {"off, room enough", kTwoBufferHeap, 128, 2, false, true, ""},
      {"off, three open", kTwoBufferHeap, 128, 3, false, false,
       "You must close 1 EMS-based buffers before|enough EMS memory would be available for a "
       "swap"},
  };
  for (const Case& c : cases) {
    WindowRig rig(c.heap, c.emsKb);
    rig.OpenMany(c.open);
    ASSERT_EQ(rig.t->buffersOpen, c.open) << c.what;
    rig.settings.SetFlag(settings_offset::kReserveEmsForSwap, c.on);
    if (!c.message.empty()) rig.host.Keys({kEscKey});
    EXPECT_EQ(ReserveEmsForSwapCommand(*rig.t), c.after != c.on) << c.what;
    EXPECT_EQ(rig.settings.Flag(settings_offset::kReserveEmsForSwap), c.after) << c.what;
    EXPECT_EQ(rig.Message(), c.message) << c.what;
  }
}

TEST(ReserveEmsForSwap, OpenKeepsToTheReservedLimitWhileOn) {
  WindowRig rig;  // two conventional buffers, no EMS buffer beside a swap image
  ASSERT_EQ(rig.t->sizing.bufferLimitReserved, 2);
  rig.settings.SetFlag(settings_offset::kReserveEmsForSwap, true);
  rig.host.Keys({kEscKey});
  EXPECT_EQ(rig.OpenMany(3), "00-");
  EXPECT_EQ(rig.Message(), "Not enough memory to allocate the edit buffer");
  rig.settings.SetFlag(settings_offset::kReserveEmsForSwap, false);
  EXPECT_EQ(rig.OpenMany(1), "1");
}

}  // namespace
}  // namespace korvan::testing
