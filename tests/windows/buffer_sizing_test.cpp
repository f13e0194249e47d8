// How many buffers memory and EMS hold, from the figures and on the emulated machines.
#include "windows/buffer_sizing.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace korvan::testing {
namespace {

// Checks the sizing arithmetic on plain figures, then the same sizing on an emulated machine, and
// last what startup does with the result. The first two tests compare returned figures; the
// startup test looks at the swap setting, the message box and the exit code.
TEST(ComputeBufferSizing, FromFreeHeapWorkingMemoryAndEmsPages) {
  struct Case {
    const char* what;
    SizingInputs in;
    uint8_t maxDos, maxEms, maxEmsReserved;
    uint16_t swapPages;
    uint8_t limit, limitReserved;
  };
  // EMS figures with every page free; the heap still counts, so a row can have buffers of both
  // kinds.
  auto ems = [](uint32_t freeHeap, uint16_t freePages, uint32_t image) {
    SizingInputs in;
    in.freeHeapBytes = freeHeap;
    in.emsWorking = true;
    in.freePages = freePages;
    in.totalPages = freePages;
    in.programImageBytes = image;
    return in;
  };
  auto conventional = [](uint32_t freeHeap, uint16_t workingMemory = 16384) {
    SizingInputs in;
    in.freeHeapBytes = freeHeap;
    in.workingMemory = workingMemory;
    return in;
  };
  // A conventional buffer takes 65954 bytes, after working memory is set aside; an EMS buffer
  // takes four 16 KB pages. The swap needs the image's whole pages plus one: 200000 / 16384 gives
  // 12, so 13. With 64 pages that leaves 51, or 12 reserved buffers, and two conventional ones
  // make the limit 14. With 8 pages the swap does not fit, and the reserved count must be 0 rather
  // than wrap below zero. Each count and each sum stops at 21.
  const Case cases[] = {
      {"4 buffers and working memory", conventional(4 * 65954 + 16384), 4, 0, 0, 0, 4, 4},
      {"one byte less", conventional(4 * 65954 + 16384 - 1), 3, 0, 0, 0, 3, 3},
      {"less than one buffer", conventional(65953), 0, 0, 0, 0, 0, 0},
      {"one buffer, no working memory left", conventional(65954, 16384), 0, 0, 0, 0, 0, 0},
      {"at most 21", conventional(30 * 65954), 21, 0, 0, 0, 21, 21},
      {"16 pages beside a 200000-byte image", ems(0, 16, 200000), 0, 4, 0, 13, 4, 0},
      {"64 pages", ems(2 * 65954 + 16384, 64, 200000), 2, 16, 12, 13, 18, 14},
      {"fewer pages than the swap", ems(0, 8, 200000), 0, 2, 0, 13, 2, 0},
      {"limit at most 21", ems(20 * 65954 + 16384, 200, 0), 20, 21, 21, 1, 21, 21},
  };
  for (const Case& c : cases) {
    BufferSizing s = ComputeBufferSizing(c.in);
    EXPECT_EQ(s.maxDosBuffers, c.maxDos) << c.what;
    EXPECT_EQ(s.maxEmsBuffers, c.maxEms) << c.what;
    EXPECT_EQ(s.maxEmsBuffersReserved, c.maxEmsReserved) << c.what;
    EXPECT_EQ(s.swapPages, c.swapPages) << c.what;
    EXPECT_EQ(s.bufferLimit, c.limit) << c.what;
    EXPECT_EQ(s.bufferLimitReserved, c.limitReserved) << c.what;
    EXPECT_EQ(s.emsPresent, c.in.emsWorking) << c.what;
  }
}

TEST(SizeBuffers, DefaultMachine) {
  TempDrive drive;
  HeadlessHost host;
  Machine machine(host, TestConfig(drive));
  BufferSizing s = SizeBuffers(machine, 16384);
  EXPECT_EQ(s.conventionalBytes, 640u * 1024);
  EXPECT_EQ(s.maxDosBuffers, 6);
  EXPECT_TRUE(s.emsPresent);
  EXPECT_EQ(s.pageFrameSegment, 0xE000);
  EXPECT_EQ(s.pageFrame, machine.ems.Frame());
  EXPECT_EQ(s.emsTotalBytes, 1024u * 1024);
  EXPECT_EQ(s.emsFreeBytes, 1024u * 1024);
  // The image from the segment prefix at 48 KB to the top of 640 KB, plus 64 KB.
  EXPECT_EQ(s.swapPages, 42);
  // 1024 KB is 64 pages, so 16 buffers, or (64 - 42) / 4 = 5 beside the swap. 6 + 16 is cut to 21,
  // while 6 + 5 stays 11.
  EXPECT_EQ(s.maxEmsBuffers, 16);
  EXPECT_EQ(s.maxEmsBuffersReserved, 5);
  EXPECT_EQ(s.bufferLimit, 21);
  EXPECT_EQ(s.bufferLimitReserved, 11);
}

TEST(SizeBuffersAtStartup, SwitchesReserveOffWithoutRoomAndAbortsWithoutBuffers) {
  struct Case {
    uint32_t heap, emsKb;
    bool reserveAfter;
  };
  const Case cases[] = {
      {kTwoBufferHeap, 0, false},    // no EMS
      {kTwoBufferHeap, 128, false},  // no EMS buffer beside the swap image
      {kTwoBufferHeap, 1024, true},
  };
  for (const Case& c : cases) {
    WindowRig rig(c.heap, c.emsKb);
    // Set before sizing, so a false afterwards can only come from the startup check.
    rig.settings.SetFlag(settings_offset::kReserveEmsForSwap, true);
    SizeBuffersAtStartup(*rig.t);
    EXPECT_EQ(rig.settings.Flag(settings_offset::kReserveEmsForSwap), c.reserveAfter) << c.emsKb;
  }

  // After 16384 bytes of working memory only 8192 remain, too few for a buffer, and there is no
  // EMS to fall back on.
  WindowRig rig(16384 + 8192, 0, false);
  // Queued first because the message box waits for a key inside the call.
  rig.host.Keys({kEscKey});
  EXPECT_EQ(ExitCodeOf([&rig] { SizeBuffersAtStartup(*rig.t); }), 0);
  EXPECT_EQ(rig.Message(), "Unable to allocate any edit buffers - aborting");
}

}  // namespace
}  // namespace korvan::testing
