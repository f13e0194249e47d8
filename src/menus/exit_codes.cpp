// What the command loop does with the EditorExitCode of an edit run: the index of the
// HostKeyList sequence that ended it, or the engine's own done command.
#include <string>

#include "compiler/message_walk.h"
#include "editor/control_block.h"
#include "editor/editor_state.h"
#include "editor/full_file_name.h"
#include "frame/program_state.h"
#include "help/ascii_table.h"
#include "help/command_help.h"
#include "help/key_code_tables.h"
#include "menus/command_actions.h"
#include "menus/queued_keys.h"
#include "ui/file_name_entry.h"
#include "ui/standard_messages.h"
#include "windows/block_transfer.h"
#include "windows/window_files.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// The marker entries are bases, not single codes: the place marker's number is added to them. They
// lie ten apart, so a kPlaceMarkerCount above ten would make the two ranges overlap, and the set
// range, tested first, would take the jump codes.
enum ExitCode : uint16_t {
  kAbandon = 0,
  kHelp = 1,
  kSave = 2,
  kLoad = 3,
  kOpen = 4,
  kZoom = 5,
  kNext = 6,
  kCopyFromWindow = 7,
  kMoveFromWindow = 8,
  kPrintBlock = 9,
  kKeyCodes = 10,
  kSaveCtrlKS = 11,
  kExit = 12,
  kReadBlock = 13,
  kWriteBlock = 14,
  kFileMenu = 15,
  kWindowMenu = 16,
  kEditMenu = 17,
  kSearchMenu = 18,
  kCompileMenu = 19,
  kDebugKey = 20,
  kRunKey = 21,
  kLanguageMenu = 22,
  kOptionsMenu = 23,
  kReplace = 24,
  kFind = 25,
  kFindAgain = 26,
  kMacrosMenu = 27,
  kMacroKey = 28,
  kAsciiTable = 29,
  kSetMarker0 = 30,
  kJumpMarker0 = 40,
  kMakeKey = 50,
  kMenuKey = 51,
  kNextMessage = 52,
  kPreviousMessage = 53,
};

// The comparison is strict, so an empty block counts as none: begin 120 and end 120 give false, as
// does an end before the begin.
bool HasMarkedBlock(const ControlBlock& cb) {
  return cb.BlockEndOffset > cb.BlockBeginOffset;
}

// A name the engine would cut at a blank or a character DOS refuses names another file; the
// engine would end the command without a word.
bool RefusedBlockFileName(ProgramState& program, const std::string& name) {
  // True means the user has already seen the error, so callers just return without a message of
  // their own.
  if (!NameIsCutShort(program.machine.dos, name)) return false;
  ReportAccessError(program.ui, name);
  return true;
}

// The entry of a block file's name, which the engine is handed through its block file prompt:
// its full name must fit the engine's block file name.
FileNameRequest BlockFileRequest(ProgramState& program, std::string_view prompt) {
  FileNameRequest request;
  request.row = KeyPromptPlacement(program.windows);
  request.prompt = prompt;
  request.title = kFileNameTitle;
  request.offered = "*.PAS";
  // The test is on the full name, not on what was typed, so a short answer can be refused when its
  // directory is long. A full name of exactly kBlockFileNameBytes is refused too. The lambda holds
  // a reference to the program, so the request must not outlive it.
  request.tooLong = [&program](std::string_view name) {
    return FullFileName(program.machine.dos, name, ".PAS").size() >= kBlockFileNameBytes;
  };
  return request;
}

// Nothing is read here: the name goes into queued keys for the engine. A cancelled entry, a
// refused name or a missing file leaves the queue as it was.
void ReadBlockFromFile(ProgramState& program) {
  Ui& ui = program.ui;
  FileNameRequest request = BlockFileRequest(program, "File to read: ");
  request.allowNew = false;
  request.askBeforeCreating = false;
  std::string name = FileNameEntry(ui, request);
  if (name.empty() || RefusedBlockFileName(program, name)) return;
  uint8_t attributes = 0;
  // A result of 0 means the name was found. The check comes before the keys are queued, so that a
  // missing file gets a message here and is not handed to the engine.
  if (program.machine.dos.GetAttributes(name, attributes) == 0) {
    program.queuedKeys = ReadBlockKeys(name);
  } else {
    Notice(ui, {"File doesn't exist"});
  }
}

// The block is checked before the name is asked for, so nobody types a name for a write that
// cannot happen.
void WriteBlockToFile(ProgramState& program) {
  if (!HasMarkedBlock(CurrentControlBlock(program.windows))) {
    Notice(program.ui, {"No marked block"});
    return;
  }
  std::string name = FileNameEntry(program.ui, BlockFileRequest(program, "File to write to: "));
  if (!name.empty() && !RefusedBlockFileName(program, name)) {
    program.queuedKeys = WriteBlockKeys(name);
  }
}

void PrintBlock(ProgramState& program) {
  if (!HasMarkedBlock(CurrentControlBlock(program.windows))) {
    Notice(program.ui, {"No marked block"});
    return;
  }
  // Raised only after the block check: a refused print must leave neither a raised mode word nor
  // queued keys behind.
  RaiseModeWordForOneRun(program);
  program.queuedKeys = PrintBlockKeys();
}

// The bar item a key opens: its pull-down, on the next pass of the menu.
MenuItemId MenuOfKey(uint16_t code) {
  // The result 0 sends ActOnExitCode on to its own switch. The Edit, Run and Debug keys are left
  // out because they highlight their bar item directly instead of opening a pull-down.
  switch (code) {
    case kFileMenu:
      return 1;
    case kWindowMenu:
      return 2;
    case kSearchMenu:
      return 4;
    case kCompileMenu:
      return 5;
    case kLanguageMenu:
      return 8;
    case kOptionsMenu:
      return 9;
    case kMacrosMenu:
      return 10;
    default:
      return 0;
  }
}

}  // namespace

// Cases that end in break reach the last line and go back to the editor; cases that return skip it
// and leave the next step to lastItem or to the highlighted menu item. A new case must pick the
// right one of the two.
void ActOnExitCode(ProgramState& program) {
  CommandState& c = program.commands;
  WindowTable& t = program.windows;
  Ui& ui = program.ui;
  const uint16_t code = c.lastExitCode;
  if (code == kExitDone) {
    if (CurrentControlBlock(t).ModifiedFlag != 0) ApplySaveOption(t);
    c.lastItem = 1;
    return;
  }
  // For example, code 18 gives bar item 4, which ActOnItem turns into item 401, the first of the
  // Search pull-down.
  if (MenuItemId bar = MenuOfKey(code); bar != 0) {
    c.lastItem = bar;
    return;
  }
  switch (code) {
    case kAbandon:
      // The return skips the last line, so goToEditor is set here only when AbandonCommand returns
      // true.
      if (AbandonCommand(t)) program.goToEditor = true;
      c.lastItem = 1;
      return;
    case kDebugKey:
    case kRunKey:
      // ExternalKey highlights the item and sees that an Enter follows, but sets lastItem for Make
      // only, so Run and Debug rest on that Enter.
      ExternalKey(program, code == kRunKey ? ExternalKeyKind::kRun : ExternalKeyKind::kDebug);
      return;
    case kMakeKey:
      ExternalKey(program, ExternalKeyKind::kMake);
      break;
    case kEditMenu:
    case kMenuKey:
      c.menuEngine.SelectItem(c.menu(), 3);
      return;
    case kHelp:
      CommandHelp(ui);
      break;
    case kSave:
    case kSaveCtrlKS:
      SaveWindow(t, t.Current());
      break;
    case kLoad:
      LoadCommand(t, KeyPromptPlacement(t));
      break;
    case kOpen:
      OpenCommand(t, KeyPromptPlacement(t), false);
      RefreshBufferFigureLabels(program);
      break;
    case kZoom:
      ZoomCommand(t, false);
      break;
    case kNext:
      NextCommand(t, false);
      break;
    case kCopyFromWindow:
    case kMoveFromWindow: {
      // Copy and move share one command; the flag is true for code 8 alone and selects the move.
      BlockTransferCommand(t, code == kMoveFromWindow, c.modeWordPassMarker, program.queuedKeys);
      break;
    }
    case kPrintBlock:
      PrintBlock(program);
      break;
    case kKeyCodes:
      KeyCodeTables(ui);
      break;
    case kExit:
      // A confirmed exit ends the program inside QuitProgram; a refused one falls through to the
      // editor.
      if (VerifyExit(ui)) QuitProgram(program);
      break;
    case kReadBlock:
      ReadBlockFromFile(program);
      break;
    case kWriteBlock:
      WriteBlockToFile(program);
      break;
    case kReplace:
      SearchCommand(program, SearchRequest::kReplace, false);
      break;
    case kFind:
      SearchCommand(program, SearchRequest::kFind, false);
      break;
    case kFindAgain:
      RepeatSearch(program);
      break;
    case kAsciiTable:
      AsciiTable(ui);
      break;
    case kMacroKey:
      MacroKeyOfEditor(program);
      break;
    case kNextMessage:
      StepBuildMessage(program, 1);
      break;
    case kPreviousMessage:
      StepBuildMessage(program, -1);
      break;
    default:
      // The offset from the base is the marker number: code 31 sets marker 1 and code 41 jumps to
      // it. A code in neither range does nothing except return to the editor.
      if (code >= kSetMarker0 && code < kSetMarker0 + kPlaceMarkerCount) {
        SetPlaceMarker(program, code - kSetMarker0);
      } else if (code >= kJumpMarker0 && code < kJumpMarker0 + kPlaceMarkerCount) {
        JumpToPlaceMarker(program, code - kJumpMarker0, false);
      }
      break;
  }
  program.goToEditor = true;
}

}  // namespace korvan
