// The emulated PC's parts put together.
#include "platform/machine.h"

#include <algorithm>

namespace korvan {

Machine::Machine(Host& h, const MachineConfig& c)
    : host(h), config(c), keyboard(h, video), heap(c.heapBytes) {}

void Machine::Teletype(uint8_t ch) {
  if (video.Teletype(ch)) host.Sound(800, 100);
}

int Machine::MaxRows() const {
  int rows = AdapterMaxRows(config.adapter);
  return host.HostRows() >= rows ? rows : 25;
}

}  // namespace korvan
