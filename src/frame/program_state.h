// The program-wide state of one run: the emulated PC and the objects of the program that every
// subsystem is handed by reference.
#pragma once

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "platform/machine.h"
#include "platform/video_memory.h"

namespace korvan {

// The screen as the program found it, put back by Terminate.
struct StartupVideoState {
  uint8_t attr = 0x07;
  int rows = 25;
  CursorShape cursorShape = kUnderlineCursor;
};

struct ProgramState {
  explicit ProgramState(Machine& m) : machine(m) {}
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Machine& machine;
  Settings settings;  // PendingAction lives here
  StartupVideoState startupVideo;
  std::string queuedKeys;  // QueuedKeys: handed to the editor at its next entry
  bool goToEditor = false;
  bool actionReported = false;
};

}  // namespace korvan
