// The emulated PC's parts put together.
#include "platform/machine.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace korvan {

namespace {

// Puts the emulated PC together from its configuration. The helpers settle host paths first: a
// relative printer file and drive C: both rest on the start directory, which falls back to the
// current directory and then to the root.
std::string StartDirectory(const MachineConfig& c) {
  if (!c.startDirectory.empty()) return c.startDirectory;
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) != nullptr) return buffer;
  return "/";
}

std::string PrinterFile(const MachineConfig& c) {
  if (c.printerFile.empty() || c.printerFile[0] == '/') return c.printerFile;
  return StartDirectory(c) + "/" + c.printerFile;
}

std::string PrinterSpooler(const MachineConfig& c) {
  if (c.printerSpooler == "none") return {};
  return c.printerSpooler.empty() ? Printer::FindSpooler() : c.printerSpooler;
}

DosDrives Drives(const MachineConfig& c) {
  std::array<std::string, DosDrives::kDrives> roots = c.drives;
  // C: (index 2) takes the start directory whatever c.drives holds; Z: (index 25) becomes the host
  // root only when none was given.
  roots[2] = StartDirectory(c);
  if (roots[25].empty()) roots[25].assign(1, '/');
  return DosDrives(std::move(roots));
}

}  // namespace

Machine::Machine(Host& h, const MachineConfig& c)
    : host(h),
      config(c),
      keyboard(h, video),
      heap(c.heapBytes),
      memory(MakeMemoryMap(heap.Size())),
      ems(c.emsKb),
      printer(PrinterSpooler(c), PrinterFile(c)),
      dos(Drives(c), printer, ems.Present(), [this](uint8_t ch) { Teletype(ch); }),
      recovery(c.recoveryDirectory) {
  keyboard.InstallHook(&printerJobHook_);
}

void Machine::Teletype(uint8_t ch) {
  if (video.Teletype(ch)) host.Sound(800, 100);
}

// There is no step between: a VGA adapter (50) on a 45-row host gives 25, not 43.
int Machine::MaxRows() const {
  int rows = AdapterMaxRows(config.adapter);
  return host.HostRows() >= rows ? rows : 25;
}

}  // namespace korvan
