// The parts of the command loop, each in the file named for it, and the helpers they share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "menus/menu.h"

namespace korvan {

struct ProgramState;
struct Ui;
struct WindowTable;

// first_entry.cpp: the settings, the about box, the menus and the start-up windows.
void FirstEntry(ProgramState& program);

// exit_codes.cpp: what the keys that end an edit run do.
void ActOnExitCode(ProgramState& program);

// item_table.cpp: the select keys and the menu items.
void ActOnSelectKey(ProgramState& program);
void ActOnItem(ProgramState& program);

// option_items.cpp: the Options and Language items that change settings; false for any other.
bool ActOnOptionItem(ProgramState& program, MenuItemId item);

// external_items.cpp: Compile, Make, Build, Production build, Run, Debug and DOS shell; false
// for any other item.
bool ActOnExternalItem(ProgramState& program, MenuItemId item);
// F9, Alt-R and Alt-D in the editor: the item selected and its prompt accepted by a pushed
// Enter (F9 runs Make in the same pass, the others at the next menu choice).
enum class ExternalKeyKind { kMake, kRun, kDebug };
void ExternalKey(ProgramState& program, ExternalKeyKind kind);
// macro_items.cpp: the Macros menu items (false for any other) and the Alt-F10 keys.
bool ActOnMacroItem(ProgramState& program, MenuItemId item);
void MacroKeyOfMenu(ProgramState& program);
void MacroKeyOfEditor(ProgramState& program);

// search_commands.cpp: find, replace, goto line and the place markers.
enum class SearchRequest { kFind, kFindBlock, kFindAgain, kReplace, kReplaceBlock, kReplaceAgain };
void SearchCommand(ProgramState& program, SearchRequest request, bool fromMenu);
// Ctrl-L: the last search again.
void RepeatSearch(ProgramState& program);
void GotoLineCommand(ProgramState& program);
// Where line `line` (from 1) starts: past the line feed of the (line - 1)th line end, at most
// the text length.
uint16_t LineStartOffset(const uint8_t* text, uint16_t length, int line);
void SetPlaceMarker(ProgramState& program, int marker);
void JumpToPlaceMarker(ProgramState& program, int marker, bool fromMenu);
void SetMarkerCommand(ProgramState& program);
void JumpToMarkerCommand(ProgramState& program);

// command_loop.cpp
// The windows and menus drawn again: HideMenus, Redraw with the current window, ShowMenus and
// the status tag.
void RefreshScreen(ProgramState& program);
// The buffer counts into the menu figures and their labels rebuilt.
void RefreshBufferFigureLabels(ProgramState& program);
// A notice of the given lines, waiting for Esc.
void Notice(Ui& ui, std::initializer_list<std::string_view> lines);
// The current window's mode word is 19 for the next engine run only, so its block commands act.
void RaiseModeWordForOneRun(ProgramState& program);
// Saves modified files by their save option, the macro file when Macro auto save is On, writes
// the configuration when Config auto save is On, and ends the program. A buffer whose save
// failed is written as an emergency save first; when one cannot be written anywhere the quit is
// cancelled and this returns.
void QuitProgram(ProgramState& program);

}  // namespace korvan
