// EngineInit's memory rules, supplied memory, the idle procedure and EngineDone.
#include "editor/engine_interface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "editor_fixture.h"

namespace korvan {
namespace {

// The heap size must be in the configuration before the machine is built, hence the pointers
// filled in the constructor body. Members are destroyed in reverse order: the engine goes before
// the machine it was given, and the machine before its host and drive.
struct EngineMachine {
  explicit EngineMachine(uint32_t heapBytes) {
    MachineConfig config = TestConfig(drive);
    config.heapBytes = heapBytes;
    machine = std::make_unique<Machine>(host, config);
    engine = std::make_unique<EditorEngine>(*machine);
  }
  TempDrive drive;
  HeadlessHost host;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<EditorEngine> engine;
};

TEST(EngineInit, RefusesWhenTheHeapReserveWouldNotBeLeftAndAllocatesNothing) {
  EngineMachine m(70000);
  uint32_t before = m.machine->heap.TotalFree();
  ControlBlock cb;
  // The reserve comes to 4496 bytes. The same heap with a reserve of 450 passes below, so the
  // reserve alone decides, and the free total must be unchanged after the refusal.
  m.engine->heapReserve = 70000 - 65504;  // more than what stays free
  EXPECT_EQ(EngineInit(*m.engine, cb, EngineInitArgs{}), 1);
  EXPECT_EQ(m.machine->heap.TotalFree(), before);
  m.engine->heapReserve = 450;
  ASSERT_EQ(EngineInit(*m.engine, cb, EngineInitArgs{}), 0);
  EXPECT_LT(m.machine->heap.TotalFree(), before);
  EngineDone(*m.engine, cb, false);
  EXPECT_EQ(m.machine->heap.TotalFree(), before);
}

TEST(EngineInit, SuppliedMemoryHoldsTheBufferAndIsNotFreed) {
  EngineMachine m(200000);
  alignas(16) static uint8_t frame[65536];
  // The filler makes sure that the bytes compared later were written by the engine.
  std::memset(frame, 0xEE, sizeof frame);
  ControlBlock cb;
  EngineInitArgs args;
  args.suppliedMemory = frame;
  ASSERT_EQ(EngineInit(*m.engine, cb, args), 0);
  EXPECT_EQ(cb.BufferRef, frame);
  EXPECT_EQ(cb.TextRef, frame + 2535);
  cb.TextLength = 0;
  EngineReset(cb);
  EXPECT_EQ(EngineEdit(*m.engine, cb, "abc\x0b\x04"), kExitDone);
  // The text starts 2535 bytes into the supplied block, and the fourth byte is the 1Ah the edit
  // run leaves after the text.
  EXPECT_EQ(std::memcmp(frame + 2535, "abc\x1A", 4), 0);
  uint32_t before = m.machine->heap.TotalFree();
  EngineDone(*m.engine, cb, true);
  EXPECT_GT(m.machine->heap.TotalFree(), before);  // only the small records
  EXPECT_EQ(frame[2535], 'a');
}

TEST(EngineInit, IdleProcedureOfTheLatestInitServesEveryBuffer) {
  EngineMachine m(300000);
  int firstCalls = 0, secondCalls = 0;
  std::vector<uint16_t> changes;
  ControlBlock a, b;
  EngineInitArgs args;
  args.idleProcedure = [&](uint16_t, uint16_t, bool) {
    ++firstCalls;
    return kIdleUntilInput;
  };
  ASSERT_EQ(EngineInit(*m.engine, a, args), 0);
  // The engine keeps one idle procedure: this second one replaces the first, even for the buffer
  // that was set up with the first.
  args.idleProcedure = [&](uint16_t changed, uint16_t, bool) {
    ++secondCalls;
    changes.push_back(changed);
    return kIdleUntilInput;
  };
  ASSERT_EQ(EngineInit(*m.engine, b, args), 0);
  EngineReset(a);
  m.machine->keyboard.SetFlags(kCapsLockFlag);
  // These keys come from the host rather than the queue, so the engine has to wait and calls the
  // idle procedure. The literal is split because d is a hex digit and would otherwise join the
  // escape before it.
  m.host.Type(
      "x\x0b"
      "d");
  EngineEdit(*m.engine, a, "");
  EXPECT_EQ(firstCalls, 0);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), 1);  // the lock state differs from the one seen before
  EXPECT_NE(changes.back(), 1);
  EngineDone(*m.engine, a, false);
  EngineDone(*m.engine, b, false);
}

}  // namespace
}  // namespace korvan
