// How many edit buffers the emulated machine's conventional memory and EMS can hold, figured
// once at start-up after the settings are loaded.
#pragma once

#include <cstdint>

namespace korvan {

class Machine;
struct Ui;
struct WindowTable;

struct BufferSizing {
  uint32_t conventionalBytes = 0;  // the BIOS memory size
  uint32_t freeHeapBytes = 0;      // all free heap blocks together
  uint8_t maxDosBuffers = 0;
  uint8_t maxEmsBuffers = 0;
  uint8_t maxEmsBuffersReserved = 0;  // beside a swap image of swapPages pages
  uint16_t swapPages = 0;
  uint8_t bufferLimit = 0;
  uint8_t bufferLimitReserved = 0;
  bool emsPresent = false;
  uint16_t pageFrameSegment = 0;
  uint8_t* pageFrame = nullptr;
  uint32_t emsTotalBytes = 0;
  uint32_t emsFreeBytes = 0;
};

// What sizing reads from the machine.
struct SizingInputs {
  uint16_t biosMemoryKb = 640;
  uint32_t freeHeapBytes = 0;
  uint16_t workingMemory = 16384;
  bool emsWorking = false;  // a driver is present and reports a working state
  uint16_t pageFrameSegment = 0;
  uint16_t freePages = 0;
  uint16_t totalPages = 0;
  uint32_t programImageBytes = 0;  // from the segment prefix to the top of the heap + 64 KB
};

BufferSizing ComputeBufferSizing(const SizingInputs& in);

// The figures for the machine as it is now, with `workingMemory` bytes kept free of buffers.
BufferSizing SizeBuffers(Machine& machine, uint16_t workingMemory);

// Start-up: sizes the buffers into the table, ends the program with "Unable to allocate any
// edit buffers - aborting" when none fits, and switches "Reserve EMS for swap" off when no
// EMS buffer would fit beside the swap image.
void SizeBuffersAtStartup(WindowTable& t);

}  // namespace korvan
