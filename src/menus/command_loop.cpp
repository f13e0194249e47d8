// The command loop's passes: a menu choice or an edit run, then the exit code, the select key
// and the item acted on, until an external action is asked for or the user quits.
#include "menus/command_loop.h"

#include <vector>

#include "compiler/message_walk.h"
#include "compiler/runtime_error.h"
#include "compiler/show_compiler_error.h"
#include "config/config_file.h"
#include "config/host_settings.h"
#include "editor/engine_interface.h"
#include "frame/program.h"
#include "frame/program_state.h"
#include "macros/macro_file_commands.h"
#include "menus/command_actions.h"
#include "menus/pointer_answers.h"
#include "ui/key_waits.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "windows/ems_buffers.h"
#include "windows/quit_saves.h"
#include "windows/window_files.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

constexpr MenuItemId kEditItem = 3, kExitItem = 111;

bool BufferLost(const WindowTable& t) {
  int n = t.Current();
  if (!IsOpen(t, n)) return true;
  return IsEmsWindow(t, n) && (!t.sizing.emsPresent || t.mappedEmsWindow != n);
}

// The current window's buffer is gone (its EMS pages are not reachable): the lowest open
// window takes its place, and a fresh one is opened when none is left.
void RecoverLostBuffer(ProgramState& program) {
  WindowTable& t = program.windows;
  if (OpenWindowCount(t) == 0) {
    t.dosBuffersOpen = t.emsBuffersOpen = t.buffersOpen = 0;
    t.freshName = true;
    uint8_t opened = OpenWindow(t, 0, kPromptFullScreen, true);
    t.freshName = false;
    if (opened != kOpenDone) AbortNoBuffers(program.ui);
  }
  MakeCurrent(t, kWindowCount);
  int n = NextOpenWindow(t);
  if (IsEmsWindow(t, n)) {
    MapAndMakeCurrent(t, n);
  } else {
    MakeCurrent(t, n);
    RestoreWindowState(t, n);
  }
  t.Window(n).SetVisible(true);
  if (!t.Window(n).FullScreen()) Zoom(t);
  Ui& ui = program.ui;
  ClearMessageText(ui);
  ui.messageText[1] = "The edit buffer of that window could not be reached; this one is shown.";
  Beep(ui);
  MessageBox(ui, 2);
}

void BeforeEditorEntry(ProgramState& program) {
  program.commands.lastItem = 0;
  ShowKeyLine(program.ui);
  if (!program.statusNote.empty()) {
    ShowStatusNote(program.ui, program.statusNote);
    program.statusNote.clear();
  }
  if (BufferLost(program.windows)) RecoverLostBuffer(program);
  EnsureFullScreenWindow(program.windows);
  Redraw(program.windows, false);
}

void RunEditor(ProgramState& program) {
  CommandState& c = program.commands;
  BeforeEditorEntry(program);
  ControlBlock& cb = CurrentControlBlock(program.windows);
  program.pasteGuard.SetEditing(&cb);
  {
    KeyboardService::PointerScope pointer(program.machine.keyboard, [&](const PointerEvent& e) {
      return EditorPointerAnswer(program.windows, e);
    });
    c.lastExitCode = EngineEdit(program.engine, cb, program.queuedKeys);
  }
  program.pasteGuard.SetEditing(nullptr);
  program.queuedKeys.clear();
  // The edit run drew over the menus kept open.
  c.menuEngine.Forget(c.menu());
  ActOnExitCode(program);
}

// A menu that found no room for its screen copies cannot run: the user is told and the editor
// takes over, so the work can still be saved and the program left.
void MenuOutOfMemory(ProgramState& program) {
  CommandState& c = program.commands;
  c.menuEngine.ClearError();
  c.menuEngine.EraseMenu(c.menu(), false);
  ReportStatusLowMemory(program.ui);
  c.lastItem = 0;
  c.lastKey = kLastKeyEsc;
}

// The mode word raised for one engine run goes back once that run is over.
void LowerModeWord(ProgramState& program) {
  ModeWordPassMarker& m = program.commands.modeWordPassMarker;
  if (m.window != 0 && !m.pass) {
    if (IsOpen(program.windows, program.windows.Current())) {
      CurrentControlBlock(program.windows).ModeFlags = kNormalModeWord;
    }
    m.window = 0;
  }
  m.pass = false;
}

// After an external run: the screen drawn again and, unless the run reported its outcome
// itself, the compiler's error shown in the editor or the compile reported successful.
void ReEnter(ProgramState& program) {
  RefreshScreen(program);
  if (program.actionReported) {
    EndRuntimeErrorSearch(program);
    return;
  }
  NoteBuildSummary(program);
  if (program.errorPosition.column != 0) {
    ShowCompilerError(program);
  } else if (program.statusNote.empty()) {
    Notice(program.ui, {"Compile succesful"});
  } else {
    // What a clean compile still said is counted at once: the menu may be entered next.
    Notice(program.ui, {"Compile succesful", program.statusNote});
  }
  EndRuntimeErrorSearch(program);
}

}  // namespace

void RefreshScreen(ProgramState& program) {
  CommandState& c = program.commands;
  MenuPath path;
  c.menuEngine.HideMenus(c.menu(), path);
  Redraw(program.windows, true);
  c.menuEngine.ShowMenus(c.menu(), path);
  ShowStatusTag(program.ui);
}

void RefreshBufferFigureLabels(ProgramState& program) {
  CommandState& c = program.commands;
  const WindowTable& t = program.windows;
  c.figures.dosBuffersOpen = t.dosBuffersOpen;
  c.figures.emsBuffersOpen = t.emsBuffersOpen;
  c.figures.buffersOpen = t.buffersOpen;
  RefreshBufferFigures(c.menuEngine, c.menu(), program.settings, c.figures);
}

void Notice(Ui& ui, std::initializer_list<std::string_view> lines) {
  ClearMessageText(ui);
  int i = 1;
  for (std::string_view line : lines) ui.messageText[static_cast<size_t>(i++)] = line;
  MessageBox(ui, 2);
}

void RaiseModeWordForOneRun(ProgramState& program) {
  WindowTable& t = program.windows;
  CurrentControlBlock(t).ModeFlags = kRaisedModeWord;
  program.commands.modeWordPassMarker = {static_cast<uint8_t>(t.Current()), true};
}

void QuitProgram(ProgramState& program) {
  WindowTable& t = program.windows;
  std::vector<int> failed;
  SaveAllModified(t, false, &failed);
  if (!KeepFailedSaves(t, failed)) return;
  SaveMacroFileAtQuit(program.ui, program.macros);
  AutoSaveConfig(program.ui, [&t] { PrepareWindowsForSave(t); });
  SaveHostSettings(program.ui);
  Terminate(program);
}

void CommandLoop(ProgramState& program) {
  CommandState& c = program.commands;
  program.goToEditor = false;
  if (program.settings.PendingAction() == 0) {
    FirstEntry(program);
  } else {
    ReEnter(program);
    if (StartRuntimeErrorSearch(program)) return;
  }
  for (;;) {
    if (program.goToEditor) {
      c.lastKey = kLastKeyEsc;
      program.goToEditor = false;
    } else {
      c.lastItem = c.menuEngine.MenuChoice(c.menu(), c.lastKey);
      if (c.menuEngine.Error()) MenuOutOfMemory(program);
    }
    RefreshWindowLabels(c.menuEngine, c.menu(), program.settings, c.figures);
    program.settings.SetPendingAction(0);
    LowerModeWord(program);
    if (c.lastKey == kLastKeyEsc || (c.lastItem == kEditItem && c.lastKey == kLastKeyEnter)) {
      RunEditor(program);
    }
    ActOnSelectKey(program);
    ActOnItem(program);
    if (program.settings.PendingAction() != 0) return;
    if (c.lastItem == kExitItem && c.lastKey == kLastKeyEnter && VerifyExit(program.ui)) {
      QuitProgram(program);
    }
  }
}

}  // namespace korvan
