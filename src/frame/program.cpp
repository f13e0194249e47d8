// Start-up in its fixed order, the main loop, and every way the program ends.
#include "frame/program.h"

#include <array>
#include <string>
#include <string_view>

#include "config/program_name.h"
#include "editor/edit_loop.h"
#include "frame/run_external.h"
#include "menus/command_loop.h"
#include "platform/exit_steps.h"
#include "windows/emergency_save.h"
#include "windows/ems_buffers.h"
#include "windows/recovery.h"
#include "windows/window_files.h"
#include "windows/window_indicators.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// Screen and keyboard facility: notes the screen as the program found it, which Terminate puts
// back, and takes pasted text as it stands.
void StartScreenAndKeyboard(ProgramState& program) {
  program.pasteGuard.Install();
  VideoMemory& video = program.machine.video;
  program.startupVideo = {video.At(video.CursorRow(), video.CursorCol()).attr, video.Rows(),
                          video.GetCursorShape()};
}

// Also resets the window table and registers the exit step that gives back the edit buffers'
// EMS pages.
void StartUserInterface(ProgramState& program) {
  RegisterEmsRelease(program.windows);
  UiInit(program.ui);
  ResetWindowTable(program.windows);
}

// Window 1 full screen and visible; the file layer and the status indicators joined to the
// table.
void StartWindows(ProgramState& program) {
  ConnectWindowFiles(program.windows);
  ConnectWindowIndicators(program.windows);
  ConnectRecovery(program.windows);
  StartWindowTable(program.windows);
}

// Puts the macro filter in front of the keyboard service, its removal registered as an exit
// step; without it the program cannot run.
void StartMacroEngine(ProgramState& program) {
  if (InitMacros(program.macros, program.machine)) return;
  constexpr std::string_view kMessage = "Error in InitMacros";
  const std::string line = std::string(kMessage) + "\r\n";
  uint16_t done = 0;
  program.machine.dos.Write(1, line.data(), static_cast<uint16_t>(line.size()), done);
  // Standard output is the emulated screen, which goes when the terminal is put back.
  program.endNotices.emplace_back(kMessage);
  EndProgram(kExitMacroFilterFailed);
}

// Registers the exit step that gives back swap EMS pages or deletes the swap file, and removes
// what a run that was killed left of its swap file.
void StartSwapFacility(ProgramState& program) {
  program.swap = std::make_unique<SwapFacility>(program.machine);
  program.swap->RemoveStaleSwapFiles(SwapFileName());
}

struct StartupStep {
  const char* subsystem;
  void (*start)(ProgramState&);  // null: the subsystem is not built yet
};

// The start-up order; each subsystem puts its initialisation in at its own place. One that
// takes over a resource registers an exit step there, so exit steps run in the reverse order.
constexpr std::array<StartupStep, 15> kStartupSequence = {{
    {"run-time library", nullptr},
    {"screen and keyboard", StartScreenAndKeyboard},
    {"interrupt-vector bookkeeping", nullptr},
    {"keyboard-macro engine", StartMacroEngine},
    {"pop-up windows and pick lists", nullptr},
    {"user-interface services", StartUserInterface},
    {"printer output", nullptr},
    {"directory and file-name utilities", nullptr},
    {"find, replace and goto dialogs", nullptr},
    {"window and buffer table", StartWindows},
    {"about screen", nullptr},
    {"help screens, line input, macro editor and commands", nullptr},
    {"configuration", nullptr},
    {"menu engine", nullptr},
    {"swap facility", StartSwapFacility},
}};

// The interactive phase and one external action in turn; quitting ends the program inside the
// command loop.
void MainLoop(ProgramState& program) {
  do {
    CommandLoop(program);
    uint8_t action = program.settings.PendingAction();
    bool compile = action >= 1 && action <= 4;
    bool tool = compile || (action >= 6 && action <= 8);
    RunExternal(program, tool, compile);
  } while (program.settings.PendingAction() != 0);
}

void RunExitSteps(Machine& machine) {
  // A step that ends the program itself does not stop the others.
  for (;;) {
    try {
      machine.exitSteps.RunAll();
      return;
    } catch (const ProgramEnd&) {
    }
  }
}

}  // namespace

void StartUp(ProgramState& program) {
  for (const StartupStep& step : kStartupSequence) {
    if (step.start != nullptr) step.start(program);
  }
}

void Terminate(ProgramState& program) {
  VideoMemory& video = program.machine.video;
  const StartupVideoState& start = program.startupVideo;
  video.SetRows(start.rows);
  video.Clear(start.attr);
  video.SetCursor(1, 1);
  video.SetCursorShape(start.cursorShape);
  EndProgram(kExitNormal);
}

size_t WriteUnsavedWork(ProgramState& program) {
  if (program.unsavedWorkWritten) return 0;
  program.unsavedWorkWritten = true;
  // An edit run in progress holds its latest text in the engine: it goes back into the buffer
  // before the buffers are written out.
  HandBackRunText(program.engine);
  std::vector<std::string> unwritten;
  const std::vector<std::string> written = EmergencySave(program.windows, &unwritten);
  for (const std::string& name : written) {
    program.endNotices.push_back("unsaved changes written to " + name);
  }
  for (const std::string& name : unwritten) {
    program.endNotices.push_back("unsaved changes of " + name + " could not be written anywhere");
  }
  return written.size();
}

void StopOnRequest(ProgramState& program, int signal) {
  SettleRecoveryAtStop(program.windows, WriteUnsavedWork(program));
  EndProgram(kExitSignalBase + signal);
}

int RunProgram(Machine& machine, std::vector<std::string>* endNotices) {
  ProgramState program(machine);
  struct NoticesOut {
    ProgramState& program;
    std::vector<std::string>* out;
    ~NoticesOut() {
      if (out != nullptr) *out = program.endNotices;
    }
  } noticesOut{program, endNotices};
  machine.host.SetStopHandler([&program](int signal) { StopOnRequest(program, signal); });
  machine.host.SetCrashHandler([&program](int) {
    // While a swapped-out child runs, the buffers are in the swap's image; the swap file, which
    // holds the program's memory, goes afterwards, as no exit step runs after a crash.
    if (program.swap == nullptr || program.swap->TakeBackImage()) WriteUnsavedWork(program);
    if (program.swap != nullptr) program.swap->ReleaseSwap();
    return program.endNotices;
  });
  struct HandlersOff {
    Host& host;
    ~HandlersOff() {
      host.SetStopHandler(nullptr);
      host.SetCrashHandler(nullptr);
    }
  } handlersOff{machine.host};
  int exitCode = kExitNormal;
  try {
    StartUp(program);
    MainLoop(program);
    Terminate(program);
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
    // Every text of a normal end is saved or was given up: nothing is left to recover.
    if (exitCode == kExitNormal) ForgetAllRecovery(program.windows);
  } catch (...) {
    // A failure the program did not expect: its state may be broken, but the saves only create
    // new files, so the attempt cannot cost the user anything.
    try {
      WriteUnsavedWork(program);
    } catch (...) {
    }
    RunExitSteps(machine);
    throw;
  }
  RunExitSteps(machine);
  return exitCode;
}

}  // namespace korvan
