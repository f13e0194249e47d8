// From the error position to the editor: the window that holds the file, the cursor at the
// error's character, marked as a block for the moment the message is shown.
#include "compiler/show_compiler_error.h"

#include "compiler/build_messages.h"
#include "compiler/error_location.h"
#include "compiler/main_program.h"
#include "editor/editor_state.h"
#include "editor/engine_interface.h"
#include "editor/text_encoding.h"
#include "frame/program_state.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"
#include "windows/window_files.h"
#include "windows/window_indicators.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Block begin, one character on, block end, back, and out of the edit run.
constexpr char kMarkErrorKeys[] = {11, 'B', 4, 11, 'K', 19, 11, 'Q'};
constexpr char kToggleBlockKeys[] = {11, 'H'};

}  // namespace

void ShowCompilerError(ProgramState& program) {
  WindowTable& t = program.windows;
  Ui& ui = program.ui;
  ErrorPosition& e = program.errorPosition;
  std::string file;
  if (program.machine.dos.FullPath(e.file, file) != kDosOk) file = e.file;
  SaveWindowState(t, t.Current());
  const StatusTag tagShown = ui.statusTag;

  bool located = true;
  const int before = t.Current();
  int holder = file.empty() ? 0 : FindWindowHolding(t, file);
  if (holder == 0) {
    // A file that cannot be shown leaves the window as it is: its text may be unsaved. With a
    // main program the error is usually in one of its units, which gets a window of its own.
    located =
        (!MainProgram(ui).empty() && OpenErrorFileInFreeWindow(t, file)) || LoadErrorFile(t, file);
    if (located && t.Current() != before) Redraw(t, true);
  } else if (holder != t.Current()) {
    located = SwitchToWindow(t, holder);
    if (located) Redraw(t, true);
  }

  const CursorShape shape = program.machine.video.GetCursorShape();
  HideCursor(ui);
  ControlBlock& cb = CurrentControlBlock(t);
  if (!located) {
    cb.CursorOffset = 0;
  } else if (e.column > 1 && StateOf(cb).fileEncoding == kUtf8Text) {
    // The compiler counts the bytes of the file: in a decoded UTF-8 file the column is found by
    // the characters they hold, never past the line's end.
    const uint16_t lineStart = ErrorTextPosition(cb.TextRef, cb.TextLength, e.line, 1);
    cb.CursorOffset = static_cast<uint16_t>(
        lineStart + CellsOfUtf8Bytes({cb.TextRef + lineStart, size_t{cb.TextLength} - lineStart},
                                     e.column - 1u));
  } else if (e.withinLine) {
    cb.CursorOffset = MessageTextPosition(cb.TextRef, cb.TextLength, e.line, e.column);
  } else {
    cb.CursorOffset = ErrorTextPosition(cb.TextRef, cb.TextLength, e.line, e.column);
  }
  e.column = 0;
  e.line = 0;
  EngineEdit(program.engine, cb, std::string_view(kMarkErrorKeys, sizeof kMarkErrorKeys));
  // The run ends before it waits for a key, where the window's options are shown.
  ShowWindowIndicators(ui, IndicatorViewOf(t));
  // So does the number of the window now current, on the bottom row under the message.
  if (ui.statusTag.window != tagShown.window) ShowStatusTagOver(ui, tagShown);

  ClearMessageText(ui);
  ui.messageText[1] = e.message;
  const size_t second = e.place.empty() ? 2 : 3;
  if (!e.place.empty()) ui.messageText[2] = e.place;
  if (program.settings.Flag(so::kFindRuntimeError) && e.place.empty() &&
      e.message != kTargetFound) {
    ui.messageText[second] = "(Find Error: " + program.settings.ErrorSegment() + ":" +
                             program.settings.ErrorOffset() + ")";
  }
  if (!located) ui.messageText[second] = "(unable to locate error)";
  MessageBox(ui, 2);
  e.withinLine = false;
  e.place.clear();
  program.machine.video.SetCursorShape(shape);

  EditWindow w = t.Window(t.Current());
  cb.BlockBeginOffset = w.BlockBegin();
  cb.BlockEndOffset = w.BlockEnd();
  program.queuedKeys.assign(kToggleBlockKeys, sizeof kToggleBlockKeys);
  program.goToEditor = true;
}

}  // namespace korvan
