// Where the program sits in the emulated PC's conventional memory, as segments (16-byte
// paragraphs): DOS and drivers below the program segment prefix, then the resident part of the
// program (its code and data, and the swap kernel), then the heap arena up to the end of the
// program's memory block. Only the arena is real memory; the figures below it give the sizes a
// real program of this kind would have, so that the program-image size of buffer sizing and
// the swap comes out as on a PC.
#pragma once

#include <cstdint>

#include "platform/machine_config.h"

namespace korvan {

struct MemoryMap {
  // DOS, its buffers and a mouse driver: the program's segment prefix lies at 48 KB.
  static constexpr uint32_t kPspSegment = 0x0C00;
  // The segment prefix and the program's code, data and stack below the heap (about 158 KB):
  // what puts the top of the default arena at the end of 640 KB.
  static constexpr uint32_t kResidentParagraphs = 0xA000 - kPspSegment - kDefaultHeapBytes / 16;

  uint16_t biosMemoryKb = 640;  // the BIOS memory-size word at 0040:0013
  uint32_t pspSegment = kPspSegment;
  uint32_t heapSegment = 0;     // the arena's first paragraph: the start of the swapped area
  uint32_t heapTopSegment = 0;  // the end of the program's memory block, the top of the heap

  // The linear address of a byte of the arena, as a swap computes sizes from addresses.
  uint32_t HeapLinear(uint32_t offset) const noexcept { return heapSegment * 16 + offset; }
  uint32_t HeapTopLinear() const noexcept { return heapTopSegment * 16; }
};

// The map for an arena of `heapBytes` (whole paragraphs). With the default arena the memory
// block ends at the top of 640 KB (segment A000h); a larger arena is a machine with more
// memory, and the BIOS word grows with it.
MemoryMap MakeMemoryMap(uint32_t heapBytes) noexcept;

}  // namespace korvan
