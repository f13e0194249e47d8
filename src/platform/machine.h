// The emulated PC: video memory, keyboard service, conventional and expanded memory, DOS, the
// printer and the exit steps, on a host that is a real terminal or the headless test host. One
// per run; subsystems are handed it.
#pragma once

#include "platform/child_drives.h"
#include "platform/dos.h"
#include "platform/ems.h"
#include "platform/exit_steps.h"
#include "platform/heap_arena.h"
#include "platform/host.h"
#include "platform/keyboard_service.h"
#include "platform/machine_config.h"
#include "platform/memory_map.h"
#include "platform/printer.h"
#include "platform/recovery_store.h"
#include "platform/video_memory.h"

namespace korvan {

class Machine {
 public:
  Machine(Host& host, const MachineConfig& config);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // BIOS teletype output, sounding the bell for BEL.
  void Teletype(uint8_t ch);
  // Milliseconds delay and a tone, through the host's clock and sound.
  void Delay(uint32_t ms) { host.Delay(ms); }
  void Sound(uint32_t hz, uint32_t ms) { host.Sound(hz, ms); }
  uint64_t NowMs() { return host.NowMs(); }

  // Rows the adapter and the host can both show: 43 or 50 when the 8x8 font is available.
  int MaxRows() const;

  Host& host;
  const MachineConfig config;
  VideoMemory video;
  KeyboardService keyboard;
  HeapArena heap;
  ExitSteps exitSteps;
  // Where the program and its heap sit in conventional memory (the BIOS memory word, the
  // segment prefix, the top of the heap area).
  const MemoryMap memory;
  Ems ems;
  Printer printer;
  Dos dos;
  RecoveryStore recovery;
  // Set in the environment of the children started while it holds them, beside the drives.
  EnvironmentList childEnvironment;

 private:
  PrinterJobHook printerJobHook_{printer};
};

}  // namespace korvan
