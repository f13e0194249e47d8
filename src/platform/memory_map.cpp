// The conventional-memory figures of the emulated PC.
#include "platform/memory_map.h"

namespace korvan {

MemoryMap MakeMemoryMap(uint32_t heapBytes) noexcept {
  MemoryMap map;
  map.heapSegment = map.pspSegment + MemoryMap::kResidentParagraphs;
  map.heapTopSegment = map.heapSegment + heapBytes / 16;
  uint32_t topKb = (map.heapTopSegment * 16 + 1023) / 1024;
  map.biosMemoryKb = static_cast<uint16_t>(topKb > 640 ? topKb : 640);
  return map;
}

}  // namespace korvan
