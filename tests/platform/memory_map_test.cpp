#include "platform/memory_map.h"

#include <gtest/gtest.h>

#include "platform/headless_host.h"
#include "platform/machine.h"

namespace korvan {
namespace {

TEST(MemoryMap, DefaultMachineLooksLikeA640KProgram) {
  HeadlessHost host;
  MachineConfig config;
  config.printerSpooler = "none";
  Machine m(host, config);
  EXPECT_EQ(m.memory.biosMemoryKb, 640);
  EXPECT_EQ(m.memory.heapTopSegment, 0xA000u);
  EXPECT_EQ(m.memory.HeapTopLinear() - m.memory.HeapLinear(0), m.heap.Size());
  // Buffer sizing's figures: six conventional buffers beside the working memory, and the pages
  // a swap of the whole program image needs.
  EXPECT_EQ((m.heap.TotalFree() - 16384) / 65954, 6u);
  uint32_t image = (m.memory.heapTopSegment + 0x1000 - m.memory.pspSegment) * 16;
  EXPECT_EQ(image / 16384 + 1, 42u);
  EXPECT_GE(image / 16384 + 1, (m.heap.Size() + 16383) / 16384);  // what a swap really takes
}

TEST(MemoryMap, LargerArenaIsAMachineWithMoreMemory) {
  MemoryMap small = MakeMemoryMap(64 * 1024);
  EXPECT_EQ(small.biosMemoryKb, 640);
  EXPECT_EQ(small.heapTopSegment - small.heapSegment, 4096u);
  MemoryMap big = MakeMemoryMap(1024 * 1024);
  EXPECT_GT(big.biosMemoryKb, 1024);
  EXPECT_EQ(big.HeapTopLinear() - big.HeapLinear(0), 1024u * 1024);
}

}  // namespace
}  // namespace korvan
