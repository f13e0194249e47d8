// Buffer sizing from the BIOS memory size, the free heap and the EMS driver's page counts.
#include "windows/buffer_sizing.h"

#include <algorithm>

#include "platform/machine.h"
#include "ui/standard_messages.h"
#include "windows/ems_buffers.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// Turns memory figures into the number of edit buffers that fit. SizeBuffers reads the machine,
// ComputeBufferSizing does the arithmetic on those inputs alone, and SizeBuffersAtStartup stores
// the result in the window table and acts on it. Each limit comes in two forms, with and without
// EMS pages set aside for a swap image.
uint8_t AtMostAllWindows(uint32_t n) {
  // The cap is applied before narrowing, as a count of 260 would otherwise wrap to 4.
  return static_cast<uint8_t>(std::min<uint32_t>(n, kWindowCount));
}

}  // namespace

BufferSizing ComputeBufferSizing(const SizingInputs& in) {
  BufferSizing s;
  s.conventionalBytes = uint32_t{in.biosMemoryKb} * 1024;
  s.freeHeapBytes = in.freeHeapBytes;
  // The second test keeps the unsigned subtraction from wrapping; if either fails, the count stays
  // 0.
  if (in.freeHeapBytes >= kDosBufferCost && in.freeHeapBytes >= in.workingMemory) {
    s.maxDosBuffers = AtMostAllWindows((in.freeHeapBytes - in.workingMemory) / kDosBufferCost);
  }
  if (in.emsWorking) {
    s.emsPresent = true;
    s.pageFrameSegment = in.pageFrameSegment;
    s.emsTotalBytes = uint32_t{in.totalPages} * Ems::kPageBytes;
    s.emsFreeBytes = uint32_t{in.freePages} * Ems::kPageBytes;
    // Rounds up to whole 16 KB pages, with one extra on an exact fit: 40000 bytes take 3 pages,
    // and so do 32768.
    s.swapPages = static_cast<uint16_t>(in.programImageBytes / Ems::kPageBytes + 1);
    s.maxEmsBuffers = AtMostAllWindows(in.freePages / kEmsBufferPages);
    // With 30 pages free and 10 for the swap, 7 buffers fit without the reserve and 5 beside it.
    // Without this test a negative difference could turn into a huge unsigned count and be capped
    // to kWindowCount.
    if (in.freePages >= s.swapPages) {
      s.maxEmsBuffersReserved = AtMostAllWindows((in.freePages - s.swapPages) / kEmsBufferPages);
    }
  }
  s.bufferLimit = AtMostAllWindows(uint32_t{s.maxDosBuffers} + s.maxEmsBuffers);
  s.bufferLimitReserved = AtMostAllWindows(uint32_t{s.maxDosBuffers} + s.maxEmsBuffersReserved);
  return s;
}

BufferSizing SizeBuffers(Machine& machine, uint16_t workingMemory) {
  SizingInputs in;
  const MemoryMap& map = machine.memory;
  in.biosMemoryKb = map.biosMemoryKb;
  in.freeHeapBytes = machine.heap.TotalFree();
  in.workingMemory = workingMemory;
  Ems& ems = machine.ems;
  // The checks stop at the first failure, and then all EMS figures stay zero.
  in.emsWorking = ems.Present() && ems.Status() == kEmsOk &&
                  ems.PageFrame(in.pageFrameSegment) == kEmsOk &&
                  ems.PageCounts(in.freePages, in.totalPages) == kEmsOk;
  in.programImageBytes = (map.heapTopSegment + 0x1000 - map.pspSegment) * 16;
  BufferSizing s = ComputeBufferSizing(in);
  if (s.emsPresent) s.pageFrame = ems.Frame();
  return s;
}

void SizeBuffersAtStartup(WindowTable& t) {
  t.sizing = SizeBuffers(t.machine, t.settings.WorkingMemory());
  if (t.sizing.bufferLimit == 0) AbortNoBuffers(t.ui);
  // The flag is only switched off here; a setting that is already off stays off.
  if (!t.sizing.emsPresent || t.sizing.maxEmsBuffersReserved == 0) {
    t.settings.SetFlag(settings_offset::kReserveEmsForSwap, false);
  }
}

}  // namespace korvan
