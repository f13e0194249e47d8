// Slot to handler. Empty entries are commands that do nothing (unbound slots, and commands
// whose handlers live in the block and find/replace files).
#include "editor/command_table.h"

#include <array>

#include "editor/block_files.h"
#include "editor/blocks.h"
#include "editor/editing_commands.h"
#include "editor/find_replace.h"
#include "editor/movement.h"
#include "editor/undo_steps.h"

namespace korvan {
namespace {

// Maps a command number to the function that carries it out, by using the number as an index into
// a constant table. CommandFor is the way in from other files, since the table itself is local to
// this one. Position alone binds a handler to its slot and the numbers at the right are only
// remarks, so an entry added or dropped in the middle shifts each later command to another
// handler. A slot without a handler therefore keeps its nullptr as a placeholder, as 17 and 18 do
// to hold ErrorPosition at 19 and 20.
constexpr std::array<CommandHandler, kCommandSlots> kCommands = {
    NewLine,               // 0
    CharacterLeft,         // 1
    CharacterRight,        // 2
    WordLeft,              // 3
    WordRight,             // 4
    LineUp,                // 5
    LineDown,              // 6
    ScrollUp,              // 7
    ScrollDown,            // 8
    PageUp,                // 9
    PageDown,              // 10
    BeginningOfLine,       // 11
    EndOfLine,             // 12
    TopOfScreen,           // 13
    BottomOfScreen,        // 14
    TopOfFile,             // 15
    BottomOfFile,          // 16
    nullptr,               // 17
    nullptr,               // 18
    ErrorPosition,         // 19 previous error position
    ErrorPosition,         // 20 next error position
    GotoBeginningOfBlock,  // 21
    GotoEndOfBlock,        // 22
    PreviousPositionCmd,   // 23
    GotoPlaceMarker0,      // 24
    GotoPlaceMarker1,      // 25
    GotoPlaceMarker2,      // 26
    GotoPlaceMarker3,      // 27
    ToggleInsert,          // 28
    InsertLine,            // 29
    DeleteLine,            // 30
    DeleteToEndOfLine,     // 31
    DeleteWordRight,       // 32
    DeleteCharacter,       // 33
    DeleteLeftCharacter,   // 34
    MarkBlockBegin,        // 35
    MarkBlockEnd,          // 36
    MarkCurrentWord,       // 37
    ToggleBlockDisplay,    // 38
    SetPlaceMarker0,       // 39
    SetPlaceMarker1,       // 40
    SetPlaceMarker2,       // 41
    SetPlaceMarker3,       // 42
    CopyBlock,             // 43
    MoveBlock,             // 44
    DeleteBlock,           // 45
    ReadBlockFromFile,     // 46
    WriteBlockToFile,      // 47
    nullptr,               // 48
    PrintMarkedBlock,      // 49
    Done,                  // 50
    Tab,                   // 51
    ToggleAutoIndent,      // 52
    ToggleFixedTabs,       // 53
    UndoCommand,           // 54
    RedoCommand,           // 55
    nullptr,               // 56
    nullptr,               // 57
    UndoLineChanges,       // 58
    FindTextCommand,       // 59
    ReplaceTextCommand,    // 60
    FindNextOccurrence,    // 61
    InsertControlChar,     // 62
};

}  // namespace

// The result must be tested before it is called, because nullptr is an ordinary answer here.
CommandHandler CommandFor(int command) {
  // The number is signed, so both ends are checked: -1 and kCommandSlots itself give nullptr,
  // which a caller cannot tell from an empty slot such as 48.
  if (command < 0 || command >= kCommandSlots) return nullptr;
  // The index is in range here; 43, for example, yields CopyBlock.
  return kCommands[command];
}

}  // namespace korvan
