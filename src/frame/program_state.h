// The program-wide state of one run: the emulated PC and the objects of the program that every
// subsystem is handed by reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/build_message_file.h"
#include "compiler/build_messages.h"
#include "compiler/error_location.h"
#include "compiler/runtime_error.h"
#include "config/settings.h"
#include "editor/editor_engine.h"
#include "frame/swap.h"
#include "macros/macro_state.h"
#include "menus/command_state.h"
#include "menus/paste_guard.h"
#include "platform/machine.h"
#include "platform/video_memory.h"
#include "ui/status_line.h"
#include "ui/ui.h"
#include "windows/window_table.h"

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
  PasteGuard pasteGuard{machine.keyboard};  // in the hook chain from the keyboard's start-up
  Settings settings;                        // PendingAction lives here
  StartupVideoState startupVideo;
  Ui ui{machine, settings};
  EditorEngine engine{machine};  // the key tables every buffer shares
  WindowTable windows{machine, settings, ui, engine};
  CommandState commands{machine, [this] { ShowStatusTag(ui); }};
  MacroState macros{machine};
  std::unique_ptr<SwapFacility> swap;  // made at its place in the start-up sequence
  std::string queuedKeys;              // QueuedKeys: handed to the editor at its next entry
  bool goToEditor = false;
  bool actionReported = false;
  // The external run the command loop prepared, and what the compiler's screen said.
  bool compilerIsTpc = false;
  ErrorPosition errorPosition;
  BuildMessages buildMessages;  // every message of the last compile with TPC
  BuildMessageFile buildMessageFile{machine};
  std::string statusNote;       // shown on the bottom row at the next editor entry
  RuntimeSearch runtimeSearch;  // a run-time error to be found by the next compile
  std::vector<std::string> endNotices;
  bool unsavedWorkWritten = false;  // the emergency saves of this run are done
};

}  // namespace korvan
