// The steps around a child program, in their order, and the box for each outcome.
#include "frame/run_external.h"

#include "compiler/build_messages.h"
#include "compiler/runtime_error.h"
#include "compiler/switch_file.h"
#include "config/config_file.h"
#include "config/program_name.h"
#include "frame/program_state.h"
#include "macros/macro_file_commands.h"
#include "macros/macro_state.h"
#include "platform/dos_error.h"
#include "platform/program_exec.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "windows/window_files.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// The result when no swap could be prepared: reported as a swap error.
constexpr uint16_t kNoSwap = 10;
constexpr uint8_t kRunAction = 7;

// Only the interactive shell gets the reminder. It is written from row 1, column 1 after the
// clear, and its closing "\r\n" leaves the cursor at the start of row 2, where the child's own
// output begins.
void ClearForChild(ProgramState& program, bool interactiveShell) {
  VideoMemory& video = program.machine.video;
  video.Clear(program.ui.Color(kNormalBackground));
  video.SetCursor(1, 1);
  video.SetCursorShape(kUnderlineCursor);
  if (!interactiveShell) return;
  for (char ch : "Type EXIT to return to " + std::string(kProgramName) + "\r\n") {
    video.Teletype(static_cast<uint8_t>(ch));
  }
}

uint16_t RunPreparedProgram(ProgramState& program) {
  Machine& m = program.machine;
  const std::string& exec = program.commands.execProgram;
  const std::string& tail = program.commands.execTail;
  if (!program.settings.Flag(so::kSwapToEmsDisk)) return PlainExec(m, exec, tail);
  SwapFacility& swap = *program.swap;
  if (!swap.PrepareSwap(m.memory.HeapTopLinear(), SwapFileName())) {
    return kNoSwap;
  }
  ShowSwapping(program.ui);
  uint16_t result = swap.SwapExec(exec, tail);
  swap.ReleaseSwap();
  return result;
}

}  // namespace

void RunExternal(ProgramState& program, bool tool, bool compile) {
  Ui& ui = program.ui;
  WindowTable& t = program.windows;
  MacroState& macros = program.macros;
  // A recording goes on across the run: the filter's own buffer is emptied while it is away.
  const KeystrokeList recorded = macros.filter.RecordBuffer();
  SaveAllModified(t, false);
  const bool tpc = compile && program.compilerIsTpc;
  if (tpc) {
    // An empty name tells the stand-in to keep no message file.
    program.machine.childEnvironment = {
        {kBuildMessageVariable, program.buildMessageFile.Prepare()}};
    WriteSwitchFile(ui, program.settings.PendingAction());
  } else if (compile) {
    SaveMacroFile(ui, macros, SaveMode::kBeforeExternal);
    AutoSaveConfig(ui, [&t] { PrepareWindowsForSave(t); });
  }
  const CursorShape shape = program.machine.video.GetCursorShape();
  ClearForChild(program, !tool && !compile);
  SuspendMacros(macros);

  uint16_t result = RunPreparedProgram(program);
  program.machine.childEnvironment.clear();

  ResumeMacrosAfterExternal(ui, macros);
  macros.filter.RecordBuffer() = recorded;
  CaptureUserScreen(ui);
  program.machine.video.SetCursorShape(shape);
  ClearMessageText(ui);
  switch (result) {
    case kDosOk:
      if (tpc) {
        program.errorPosition =
            FindCompilerError(program.machine.video, program.settings.Flag(so::kFindRuntimeError),
                              t.Window(t.Current()).FileName());
        program.buildMessages = program.buildMessageFile.Take();
        AlignWithScreenError(program.buildMessages, program.errorPosition);
      } else if (auto error = program.settings.PendingAction() == kRunAction
                                  ? FindRuntimeError(program.machine.video)
                                  : std::nullopt) {
        // The run ended in a run-time error: its own box says so and offers to find it.
        OfferRuntimeErrorSearch(program, *error);
        program.actionReported = true;
        return;
      } else {
        result = kNoSwap;
      }
      break;
    case kDosFileNotFound:
    case kDosPathNotFound:
      ui.messageText[1] = program.commands.execProgram + " not found";
      break;
    case kDosInsufficientMemory:
      ui.messageText[1] = "Insufficient memory";
      break;
    default:
      ui.messageText[1] = "Swap error";
      break;
  }
  program.actionReported = result != kDosOk;
  if (program.actionReported) MessageBox(ui, 2);
}

}  // namespace korvan
